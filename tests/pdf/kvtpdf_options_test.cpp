// kvtpdf's command line: the settings it takes and the lines it refuses.
#include "pdf/kvtpdf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pdf::kvtpdf_options;

// These tests hand argument lists to pdf::parse_kvtpdf_options and check either the options it
// fills in or the refusal with its error text. The helper puts the program name in front, so a
// test lists only what follows it: {"-"} arrives as a count of 2. No null pointer ends the array,
// so the count alone marks its end.
bool parse(std::vector<const char*> args, kvtpdf_options& o, std::string& error) {
    args.insert(args.begin(), "kvtpdf");
    return pdf::parse_kvtpdf_options(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(KvtpdfOptions, PrinterSettings) {
    kvtpdf_options o;
    std::string error;
    ASSERT_TRUE(parse({"--paper", "a4", "--cpi", "16.67", "--lpi", "8", "--dir", "out", "job.prn"},
                      o, error))
        << error;
    EXPECT_FALSE(o.form);
    EXPECT_DOUBLE_EQ(pdf::a4_paper.width, o.printer.size.width);
    EXPECT_DOUBLE_EQ(16.67, o.printer.cpi);
    EXPECT_DOUBLE_EQ(8, o.printer.lpi);
    EXPECT_EQ("out", o.dir);
    EXPECT_EQ("job.prn", o.input);

    // The same o is parsed into a second time: Letter and 10 cpi must come back, so a parse may
    // not keep a4 and 16.67 from the call before.
    ASSERT_TRUE(parse({"-"}, o, error));
    EXPECT_EQ("", o.input); // standard input
    EXPECT_DOUBLE_EQ(pdf::letter_paper.height, o.printer.size.height);
    EXPECT_DOUBLE_EQ(10, o.printer.cpi);
}

TEST(KvtpdfOptions, FormReportAndOutput) {
    kvtpdf_options o;
    std::string error;
    ASSERT_TRUE(parse({"--form", "--palette", "screen", "SMITH.KVT", "smith.pdf"}, o, error));
    EXPECT_TRUE(o.form);
    EXPECT_EQ(pdf::palette_kind::screen, o.palette);
    EXPECT_EQ("SMITH.KVT", o.input);
    EXPECT_EQ("smith.pdf", o.output);
}

TEST(KvtpdfOptions, Refused) {
    // A bare --cpi lacks its value and a bare --form its report. In the last row --output has
    // already named the PDF, so b.pdf is one name too many.
    const std::vector<std::vector<const char*>> bad = {
        {"--paper", "legal"},
        {"--cpi", "0"},
        {"--lpi", "x"},
        {"--cpi"},
        {"--palette", "grey"},
        {"--frobnicate", "1"},
        {"a.prn", "b.prn"},
        {"--form"},
        {"--form", "A.KVT", "a.pdf", "b"},
        {"--form", "--output", "a.pdf", "A.KVT", "b.pdf"},
    };
    for (const auto& args : bad) {
        // Fresh for each row, so an error text cannot be left over from the row before.
        kvtpdf_options o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
