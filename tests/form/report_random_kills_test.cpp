// Saves killed at random moments: a child saves the report and its addendum file (with the
// backup) again and again, each save a new generation of every value, and is killed by
// SIGKILL after a random delay; 1,000 times (10,000 under make faults). After each kill the
// report reads back whole with its checksum, every value of one generation, never older than
// before; the addendum file (saved after the report) holds a generation no newer than the
// report's and never older than before; the backup holds the report's generation before, or
// the same (made just before the new report took its place).
#include "form/addendum_file.h"
#include "form/line_pool.h"
#include "form/report_fixture.h"
#include "form/report_saving.h"
#include "platform/fault_sweep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace {

struct RandomKills : report_tree {
    void SetUp() override {
        report_tree::SetUp();
        ASSERT_TRUE(create_pool());
    }
    void TearDown() override {
        release_pool();
        report_tree::TearDown();
    }

    static std::string value_of(int i, int gen) {
        return std::to_string(gen) + "." + std::to_string(i);
    }
    // Every value and the addendum's one line of generation `gen`.
    static void set_generation(int gen) {
        for (int i = 0; i < value_count; ++i) {
            field_def* f = value_field(i);
            std::snprintf(f->value, static_cast<size_t>(f->width) + 1, "%s",
                          value_of(i, gen).c_str());
        }
        if (pool().head[0] == no_line) pool().head[0] = alloc_line();
        std::snprintf(pool_line(pool().head[0])->text, line_text_size, "generation %d", gen);
    }
    // The generation of the report file at `path`: -1 when it does not read back whole, with
    // its checksum, every value of one generation.
    static int generation_of(const char* path) {
        if (read_report(path) != 0 || report().checksum % 255 != report().kept.bytes[127])
            return -1;
        int gen = std::atoi(value_field(0)->value);
        for (int i = 0; i < value_count; ++i) {
            field_def* f = value_field(i);
            if (value_of(i, gen).substr(0, static_cast<size_t>(f->width)) != f->value) return -1;
        }
        return gen;
    }
    // The generation of the addendum file; -1 when it does not hold one.
    static int addendum_generation() {
        load_addendum(0, -1, nullptr);
        const line_record* r = pool_line(pool().head[0]);
        int gen = -1;
        if (!r || std::sscanf(r->text, "generation %d", &gen) != 1) return -1;
        return gen;
    }
};

TEST_F(RandomKills, SavesKilledAtRandomKeepTheReportWhole) {
    const int kills = sweep::full_sweep() ? 10000 : 1000;
    sweep::no_syncs quick; // a killed process loses nothing it wrote
    set_generation(0);
    ASSERT_EQ(0, save_report_files(true));

    // The child: save after save, from the generation on disk on.
    auto start_saver = [](int from) {
        pid_t pid = fork();
        if (pid == 0) {
            sweep::answer_keys keys({}); // nothing should ask: a question would retry
            for (int gen = from + 1;; ++gen) {
                set_generation(gen);
                if (save_report_files(true) != 0) _exit(3);
            }
        }
        return pid;
    };
    // How long a child takes to start and make a save: the kills are spread over that (and
    // the saves that follow come back to back, so a kill soon after lands in one).
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            save_report_files(true);
            _exit(0);
        }
        waitpid(pid, nullptr, 0);
    }
    const long long span =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
            .count() /
        3;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long long> delay(0, span);

    int gen = generation_of(report_path.c_str());
    ASSERT_EQ(0, gen);
    int moved = 0, add_gen = 0;
    for (int run = 0; run < kills; ++run) {
        long long at = delay(random);
        pid_t pid = start_saver(gen);
        std::this_thread::sleep_for(std::chrono::microseconds(at));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(at) + " us");
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << status;
        int now = generation_of(report_path.c_str());
        ASSERT_GE(now, gen) << "the report reads back whole, never older";
        int add = addendum_generation();
        EXPECT_TRUE(add >= add_gen && add <= now) << "addendum " << add << ", report " << now;
        if (now > 0) {
            int backup = generation_of("C:\\DATA\\R.KVK");
            EXPECT_TRUE(backup == now || backup == now - 1)
                << "backup " << backup << ", report " << now;
        }
        for (auto& e : std::filesystem::directory_iterator(root / "c/DATA")) {
            std::string n = e.path().filename().string();
            EXPECT_TRUE(n == "R.KVT" || n == "R.KVK" || n == "R.~VT" || n == "R.~VK") << n;
        }
        if (HasFailure()) break;
        moved += now > gen;
        gen = now;
        add_gen = add;
    }
    std::printf("[random kills] %d saves killed after up to %lld us: the report reached "
                "generation %d (%d kills came after a save)\n",
                kills, span, gen, moved);
    EXPECT_GT(moved, kills / 10) << "the kills fall among the saves";
}

} // namespace
