// kvtpdf as a printer: a job of bytes as a plain printer receives them becomes a PDF whose
// pages read back with the same lines; paper and pitch settings; where the files go.
#include "pdf_support.h"

namespace {

using namespace pdftest;

// A two-page job of our own: a reset, a page of a report with code page 437 characters,
// bold and underline sequences, a form feed, a second page, and the end's form feed.
const std::string job = "\x1b@"
                        "REINSPECTION REPORT                       QMD-24-10387\r\n"
                        "\r\n"
                        "  Borrower: Daniel R. Whitfield   caf\x82 \xab\r\n"
                        "  \xc9\xcd\xcd\xcd\xbb  \x1b"
                        "Ebold\x1b"
                        "F \x1b-1under\x1b-0\r\n"
                        "  \xc8\xcd\xcd\xcd\xbc\r\n"
                        "\f"
                        "Page two\r\n"
                        "\t\tTabbed   1,234\r\n"
                        "\f";

const std::vector<std::vector<std::string>> job_pages = {
    {
        "REINSPECTION REPORT                       QMD-24-10387",
        "  Borrower: Daniel R. Whitfield   café ½",
        "  ╔═══╗  bold under",
        "  ╚═══╝",
    },
    {"Page two", "                Tabbed   1,234"},
};

// The pages with the left margin of `margin` columns taken off every line.
std::vector<std::vector<std::string>> without_margin(std::vector<std::vector<std::string>> pages,
                                                     size_t margin) {
    for (auto& p : pages)
        for (auto& l : p) {
            EXPECT_TRUE(l.empty() || l.compare(0, margin, std::string(margin, ' ')) == 0) << l;
            l = l.size() > margin ? l.substr(margin) : "";
        }
    return pages;
}

TEST(PrinterPdf, PrintedPagesReadBackLineForLine) {
    temp_folder t("printed");
    write_file(t.path / "job.prn", job);
    const fs::path pdf = t.path / "job.pdf";
    ASSERT_EQ(0, run(sh_quote(bin("kvtpdf")) + " --output " + sh_quote(pdf.string()) + " < " +
                     sh_quote((t.path / "job.prn").string())));
    EXPECT_EQ(2, page_count(pdf));
    EXPECT_NE(std::string::npos, output_of("pdfinfo " + sh_quote(pdf.string())).find("612 x 792"));
    // Letter, 10 characters per inch: half an inch of margin is five columns.
    EXPECT_EQ(job_pages, without_margin(pdf_pages(pdf, 7.2), 5));
    EXPECT_FALSE(fs::exists(t.path / "job.pdf.part"));
}

TEST(PrinterPdf, PaperAndPitchSettings) {
    temp_folder t("settings");
    write_file(t.path / "job.prn", job);
    const fs::path pdf = t.path / "a4.pdf";
    ASSERT_EQ(0, run(sh_quote(bin("kvtpdf")) + " --paper a4 --cpi 12 --lpi 8 --output " +
                     sh_quote(pdf.string()) + " " + sh_quote((t.path / "job.prn").string())));
    EXPECT_NE(std::string::npos,
              output_of("pdfinfo " + sh_quote(pdf.string())).find("595.276 x 841.89"));
    // 12 characters per inch: six points each, the margin six columns.
    EXPECT_EQ(job_pages, without_margin(pdf_pages(pdf, 6), 6));
}

TEST(PrinterPdf, JobsGoToNewFilesInTheFolderAndEmptyJobsMakeNone) {
    temp_folder t("folder");
    const fs::path dir = t.path / "out";
    const std::string cmd = sh_quote(bin("kvtpdf")) + " --dir " + sh_quote(dir.string());
    write_file(t.path / "job.prn", job);
    ASSERT_EQ(0, run(cmd + " < " + sh_quote((t.path / "job.prn").string())));
    ASSERT_EQ(0, run(cmd + " < " + sh_quote((t.path / "job.prn").string())));
    write_file(t.path / "empty.prn", "\x1b@\r\n\f");
    ASSERT_EQ(0, run(cmd + " < " + sh_quote((t.path / "empty.prn").string())));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    ASSERT_EQ(2u, names.size());
    for (const std::string& n : names) {
        EXPECT_EQ(0u, n.rfind("print-", 0)) << n;
        EXPECT_EQ(2, page_count(dir / n)) << n;
    }
}

TEST(PrinterPdf, AFileThatCannotBeWrittenFailsAndLeavesNothing) {
    temp_folder t("unwritable");
    const fs::path pdf = t.path / "missing" / "job.pdf";
    EXPECT_EQ(1, run("printf 'x\\f' | " + sh_quote(bin("kvtpdf")) + " --output " +
                     sh_quote(pdf.string()) + " 2>/dev/null"));
    EXPECT_FALSE(fs::exists(t.path / "missing"));
    EXPECT_EQ(2, run(sh_quote(bin("kvtpdf")) + " --paper legal 2>/dev/null </dev/null"));
}

} // namespace
