# Thin wrapper over CMake + Ninja.
BUILD ?= build
RELEASE ?= build-release
PREFIX ?= /usr/local
DEMO_DIR ?= $(HOME)/.local/share/kvt-demo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test faults run bench fuzz format clean release install deb

all: build

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The fault and crash loops alone, with every error once and from then on and the longer
# random-kill runs (docs/faults.md); make test runs a shorter sweep of the same loops.
faults: build
	tools/run_faults.sh $(BUILD)

# Runs the optimized build (the sanitizers stay in the test build). Its own programs come
# first on PATH, so that a printer mapped to "kvtpdf" finds it.
run: release
	@if [ ! -e "$(DEMO_DIR)/qshel.cfg" ]; then $(RELEASE)/bin/qshel --demo "$(DEMO_DIR)"; fi
	PATH="$(CURDIR)/$(RELEASE)/bin:$$PATH" $(RELEASE)/bin/qshel --config "$(DEMO_DIR)/qshel.cfg"

# Running, installing and packaging use a build without the sanitizers.
release:
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVT_SANITIZE=OFF -DKVT_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"

deb: release
	cd $(RELEASE) && cpack -G DEB
	@ls $(RELEASE)/*.deb

bench:
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVT_SANITIZE=OFF -DKVT_TESTS=OFF -DKVT_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bin/*_bench; do $$b; done

# The libFuzzer targets, built with clang into build-fuzz/bin/fuzz_* (see fuzz/README.md);
# with FUZZ_TIME=SECONDS each is then run that long on a copy of its seed corpus.
FUZZ_TIME ?= 0
fuzz:
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKVT_FUZZ=ON -DKVT_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,loadpak printer_codes stateline replace queue \
		build_pak report addendum custom_form help document scrap block_file config key_script \
		key_decoder evaluator)
	@if [ "$(FUZZ_TIME)" != 0 ]; then tools/run_fuzz.sh $(FUZZ_TIME); fi

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(RELEASE) build-bench build-fuzz
