// kvtpdf's command line, the print job read whole from its input, and the two runs: printed
// pages to PDF, and the filled form to PDF.
#include "pdf/kvtpdf.h"

#include "pdf/form_pdf.h"
#include "pdf/form_screens.h"
#include "pdf/form_session.h"
#include "pdf/output_file.h"
#include "pdf/pdf_document.h"
#include "pdf/printer_pdf.h"
#include "shell/user_setup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace pdf {
namespace {

namespace fs = std::filesystem;

// Failed runs answer 1 through fail(); 2 comes only from kvtpdf_main() when the arguments are
// refused.
constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

// Goes to stderr after a bad command line, and to stdout ahead of help_text for --help.
const char usage[] =
    "usage: kvtpdf [--paper letter|a4] [--cpi N] [--lpi N] [--output FILE | --dir DIR] [INPUT]\n"
    "       kvtpdf --form [--paper letter|a4] [--palette print|screen] [--config FILE]\n"
    "              [--dir DIR] REPORT [OUTPUT]\n"
    "       kvtpdf --help | --version\n";

const char help_text[] =
    "Without --form, reads a print job (INPUT, else standard input) as a plain printer\n"
    "receives it and writes the pages as a PDF: FILE, else print-DATE-TIME.pdf in DIR.\n"
    "With --form, writes every screen of the report REPORT as the data-entry program shows\n"
    "it, then its addendum sections: OUTPUT, else NAME.pdf in DIR.\n"
    "\n"
    "  --paper letter|a4      paper size (letter)\n"
    "  --cpi N, --lpi N       pitch and line spacing after a printer reset (10 and 6)\n"
    "  --output FILE          the PDF to write\n"
    "  --dir DIR              the folder for the PDF ($HOME/KVT-PDF)\n"
    "  --palette print|screen white paper with dark inks, or the screen's own colours\n"
    "  --config FILE          qshel configuration with the colours and zero texts\n"
    "\n"
    "See kvtpdf(1).\n";

// Returns the exit code, so that a run can report and leave in one statement.
int fail(const std::string& what) {
    std::fprintf(stderr, "kvtpdf: %s\n", what.c_str());
    return exit_failed;
}

bool number_in(const std::string& text, double lo, double hi, double& out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "10x" stops at the x and is refused. Empty text needs its
    // own test, as strtod then stops at the closing zero. The range is written as a negated
    // "inside" so that NaN, which fails both comparisons, is refused too. `out` keeps its old
    // value on failure.
    if (text.empty() || *end || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

bool read_all(const std::string& input, std::vector<uint8_t>& data) {
    // An empty name means standard input, which is not ours to close.
    std::FILE* f = input.empty() ? stdin : std::fopen(input.c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[8192];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    // fread answers 0 both at the end of the input and on an error; ferror tells the two apart.
    // After an error `data` may hold the part already read.
    const bool ok = !std::ferror(f);
    if (f != stdin) std::fclose(f);
    return ok;
}

// "SAMPLE.KVT" gives "SAMPLE"; a name without a dot is kept whole.
std::string stem_of(const std::string& report_name) {
    return report_name.substr(0, report_name.find('.'));
}

int run_printer(const kvtpdf_options& o) {
    std::vector<uint8_t> job;
    // The job is read to its end before any output name is taken, so unreadable input leaves no
    // file behind.
    if (!read_all(o.input, job))
        return fail("cannot read " + (o.input.empty() ? "the input" : o.input));
    std::string error;
    std::string target = o.output;
    // Remembers that the empty file under `target` was made by this run. A file named with
    // --output may have existed before and must not be removed below.
    bool reserved = false;
    if (target.empty()) {
        const std::string dir = o.dir.empty() ? default_pdf_folder() : o.dir;
        if (!reserve_new_file(dir, print_job_stem(), target, error)) return fail(error);
        reserved = true;
    }
    int pages = 0;
    {
        // The inner block ends the life of `out` before the clean-up, so an uncommitted ".part"
        // file is gone by then.
        output_file out(target);
        pages = print_to_pdf(job.data(), job.size(), o.printer, out.temp_path(), error);
        // A job without pages is not committed. A failed commit becomes -1, so that the lines
        // below treat it like a failed conversion.
        if (pages > 0 && !out.commit(error)) pages = -1;
    }
    if (pages <= 0 && reserved) {
        std::error_code ec;
        fs::remove(target, ec); // nothing printed, or it failed: no empty file left behind
    }
    // Zero pages is a success: there was simply nothing to print.
    return pages < 0 ? fail(error) : 0;
}

int run_form(const kvtpdf_options& o) {
    std::string error;
    // The configuration serves a report named by host path; inside a session open() uses the
    // session's own settings instead.
    std::string config = o.config;
    if (config.empty()) {
        // The installed setup's colours and zero texts, when it has been made.
        const fs::path mine = shell::user_folders_from_env().config_file;
        std::error_code ec;
        if (!mine.empty() && fs::is_regular_file(mine, ec)) config = mine.string();
    }
    // Must live until the screens and sections are collected: those functions take no arguments
    // and work from the form state that open() sets up and the destructor clears.
    form_session session;
    if (!session.open(o.input, config, error)) return fail(error);
    // Comes after open(), which decides whether DOS paths are to be translated.
    std::string target = o.output.empty() ? "" : session.host_output(o.output);
    if (target.empty()) {
        const std::string dir = o.dir.empty() ? default_pdf_folder() : o.dir;
        std::error_code ec;
        fs::create_directories(dir, ec);
        // No name is reserved here: "SAMPLE.KVT" gives SAMPLE.pdf on each run, and a later copy
        // takes the place of the earlier one.
        target = (fs::path(dir) / (stem_of(session.report_name()) + ".pdf")).string();
    }
    form_layout layout;
    layout.size = o.printer.size;
    layout.palette = o.palette;
    layout.screen_attr = session.screen_attribute();
    const std::vector<screen_picture> screens = draw_form_screens();
    const std::vector<section_text> sections = addendum_sections();
    output_file out(target);
    // The commit is tried only when the pages were written. Whichever step fails has filled
    // `error`, and `out` removes its temporary file on the way out.
    if (form_to_pdf(session.report_name(), screens, sections, layout, out.temp_path(), error) < 0 ||
        !out.commit(error))
        return fail(error);
    return 0;
}

} // namespace

bool parse_kvtpdf_options(int argc, const char* const* argv, kvtpdf_options& o,
                          std::string& error) {
    // Starts from the defaults, so nothing from an earlier use of `o` remains. Bare words are
    // collected first and given their meaning after the loop, since --form may come after them.
    o = kvtpdf_options{};
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Everything after "--" is a word, so a file whose name begins with "--" can still be
        // given.
        if (a == "--") {
            for (++i; i < argc; ++i) words.push_back(argv[i]);
            break;
        }
        // Only two dashes make an option. A lone "-" is a word and means standard input for a
        // print job.
        if (a.rfind("--", 0) != 0 || a == "-") {
            words.push_back(a);
            continue;
        }
        if (a == "--form" || a == "--help" || a == "--version") {
            (a == "--form" ? o.form : a == "--help" ? o.help : o.version) = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = a + " wants a value";
            return false;
        }
        // The next argument is the value whatever it looks like: "--output --form" names a file
        // called "--form".
        const std::string v = argv[++i];
        if (a == "--paper") {
            if (v == "letter")
                o.printer.size = letter_paper;
            else if (v == "a4" || v == "A4")
                o.printer.size = a4_paper;
            else {
                error = "--paper is letter or a4, not " + v;
                return false;
            }
        } else if (a == "--cpi") {
            if (!number_in(v, 1, 30, o.printer.cpi)) {
                error = "--cpi wants a pitch from 1 to 30 characters per inch";
                return false;
            }
        } else if (a == "--lpi") {
            if (!number_in(v, 1, 24, o.printer.lpi)) {
                error = "--lpi wants a line spacing from 1 to 24 lines per inch";
                return false;
            }
        } else if (a == "--palette") {
            if (v != "print" && v != "screen") {
                error = "--palette is print or screen, not " + v;
                return false;
            }
            o.palette = v == "print" ? palette_kind::print : palette_kind::screen;
        } else if (a == "--output" || a == "--dir" || a == "--config") {
            (a == "--output" ? o.output : a == "--dir" ? o.dir : o.config) = v;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Help and version need no report or input, so the word counts are not checked for them.
    // Errors in the options themselves have already been answered above.
    if (o.help || o.version) return true;
    // A print job takes one INPUT; the form takes REPORT and OUTPUT.
    const size_t most = o.form ? 2 : 1;
    if (words.size() > most || (o.form && words.empty())) {
        error = o.form ? "--form wants a report and at most an output file" : "one input at most";
        return false;
    }
    // The second word and --output fill the same field, so one would silently replace the other.
    if (o.form && words.size() == 2 && !o.output.empty()) {
        error = "an output file is given twice";
        return false;
    }
    // read_all() takes the empty name as standard input.
    if (!words.empty()) o.input = words[0] == "-" ? "" : words[0];
    // Two words get this far only with --form.
    if (words.size() == 2) o.output = words[1];
    return true;
}

int kvtpdf_main(int argc, const char* const* argv) {
    kvtpdf_options o;
    std::string error;
    if (!parse_kvtpdf_options(argc, argv, o, error)) {
        std::fprintf(stderr, "kvtpdf: %s\n%s", error.c_str(), usage);
        return exit_usage;
    }
    if (o.help) {
        std::fputs(usage, stdout);
        std::fputs(help_text, stdout);
        return 0;
    }
    if (o.version) {
        std::printf("kvtpdf %s\n", shell::kvt_version);
        return 0;
    }
    const int rc = o.form ? run_form(o) : run_printer(o);
    // Must follow the run: by now its documents are destroyed, and cairo's static data may only be
    // reset when no cairo objects are in use.
    release_font_caches();
    return rc;
}

} // namespace pdf
