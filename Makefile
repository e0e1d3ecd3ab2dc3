# Thin wrapper over CMake + Ninja.
BUILD ?= build
DEMO_DIR ?= $(HOME)/.local/share/kvt-demo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test faults run bench format clean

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
	cd $(BUILD) && KVT_FAULT_SWEEP=full ctest --output-on-failure -j $(JOBS) --timeout 3600 \
		-R 'Faults\.|RandomKills\.'; status=$$?; \
		grep -hE '\[(fault loop|crash loop|random kills)\]' Testing/Temporary/LastTest.log; \
		exit $$status

run: build
	@if [ ! -e "$(DEMO_DIR)/qshel.cfg" ]; then $(BUILD)/bin/qshel --demo "$(DEMO_DIR)"; fi
	$(BUILD)/bin/qshel --config "$(DEMO_DIR)/qshel.cfg"

bench:
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVT_SANITIZE=OFF -DKVT_TESTS=OFF -DKVT_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bin/*_bench; do $$b; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-bench
