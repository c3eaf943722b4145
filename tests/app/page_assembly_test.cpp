/*
 * Checks assemblePage. It reads five template files from the invoice folder and joins them around
 * the built-in table, three before it and two after. It then replaces each placeholder key, row by
 * row, over the whole joined page. The tests cover missing or unreadable templates, the
 * end-of-file byte, exact file names, how keys and values are matched and trimmed, independence
 * from row order, and the peak memory used for a 256 MB template. MEMOWRIT is checked for the byte
 * it appends.
 */
#include "app/invoice_page.h"
#include "app/placeholders.h"
#include "rt/file_io.h"
#include "tests/app/expected_table.h"
#include "tests/temporary_directory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// Runs each test in a fresh, empty current directory.
class PageAssembly : public testing::Test {
protected:
    static void put(const std::string& path, const std::string& bytes) {
        if (const fs::path folder = fs::path(path).parent_path(); !folder.empty())
            fs::create_directories(folder);
        // Written in binary so that line feeds and NUL bytes reach the file unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Templates 1 to 5 with the given contents, in the invoice folder.
    static void putTemplates(const std::array<std::string, 5>& contents) {
        // The order gives the template numbers 1 to 5; the fifth name has a blank before the dot,
        // and the tests below require exactly that name.
        const char* const names[] = {"invoice1.htm", "tablestyle.html", "tablestart.html",
                                     "tablevelmo.html", "footer .htm"};
        for (std::size_t index = 0; index < contents.size(); ++index)
            put("invoice/"s + names[index], contents[index]);
    }

    TemporaryCurrentDirectory m_directory;
};

// Every expected page is template bytes before and after this one table.
const std::string TABLE = expected::builtInTable();

TEST_F(PageAssembly, WithoutTemplatesThePageIsTheTableAlone) {
    // No template exists and the table holds no bracket, so none of the built-in keys can match
    // and the page is the table alone.
    const std::string page = app::assemblePage(*app::PLACEHOLDERS());
    EXPECT_EQ(page, TABLE);

    ASSERT_TRUE(rt::MEMOWRIT("index.html", page));
    std::ifstream in("index.html", std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    // 10,823 table bytes plus one 0x1A that MEMOWRIT appends after the table's trailing blank.
    EXPECT_EQ(written.size(), 10'824u);
    EXPECT_EQ(written, TABLE + "\x1A");
    EXPECT_EQ(written.substr(written.size() - 10), "</table> \x1A");
}

TEST_F(PageAssembly, JoinsTheTemplatesInOrderAroundTheTable) {
    putTemplates({"<1>", "<2>", "<3>", "<4>", "<5>"});
    EXPECT_EQ(app::assemblePage({}), "<1><2><3>" + TABLE + "<4><5>");
    // A second run reads the same files afresh and gives the same bytes.
    EXPECT_EQ(app::assemblePage({}), "<1><2><3>" + TABLE + "<4><5>");
}

TEST_F(PageAssembly, TemplateBytesArriveUnchangedAndUnreadableTemplatesGiveNothing) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files; // path, contents
        std::vector<std::string> folders;
        std::string beforeTable;
        std::string afterTable;
    };
    const Case cases[] = {
        {"no invoice folder", {}, {}, "", ""},
        {"invoice is a file, so every template lies under a file",
         {{"invoice", "<1>"}},
         {},
         "",
         ""},
        {"template 2 is a folder",
         {{"invoice/invoice1.htm", "<1>"}, {"invoice/tablestart.html", "<3>"}},
         {"invoice/tablestyle.html"},
         "<1><3>",
         ""},
        {"empty template", {{"invoice/invoice1.htm", ""}}, {}, "", ""},
        {"only the end-of-file byte", {{"invoice/tablevelmo.html", "\x1A"}}, {}, "", ""},
        {"two end-of-file bytes lose one",
         {{"invoice/tablevelmo.html", "<4>\x1A\x1A"}},
         {},
         "",
         "<4>\x1A"},
        {"an end-of-file byte inside stays",
         {{"invoice/invoice1.htm", "<1>\x1A<1>"}, {"invoice/footer .htm", "\x1A<5>"}},
         {},
         "<1>\x1A<1>",
         "\x1A<5>"},
        {"NUL bytes", {{"invoice/tablestart.html", "<\0>\0"s}}, {}, "<\0>\0"s, ""},
        {"line feeds alone",
         {{"invoice/invoice1.htm", "<html>\n<body>\n"}},
         {},
         "<html>\n<body>\n",
         ""},
        {"UTF-8 with a byte-order mark",
         {{"invoice/tablestyle.html", "\xEF\xBB\xBF<p>\xE2\x82\xAC \xC3\xA8</p>"}},
         {},
         "\xEF\xBB\xBF<p>\xE2\x82\xAC \xC3\xA8</p>",
         ""},
        {"footer without the blank is not read",
         {{"invoice/footer.htm", "<wrong>"}, {"invoice/FOOTER .HTM", "<wrong>"}},
         {},
         "",
         ""},
        {"footer with the blank is read", {{"invoice/footer .htm", "<5>"}}, {}, "", "<5>"},
    };
    // The folder is removed first, so each case starts with only its own files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("invoice");
        for (const std::string& folder : c.folders)
            fs::create_directories(folder);
        for (const auto& [path, contents] : c.files)
            put(path, contents);
        // Unreadable templates give nothing: a file in place of the folder, or a folder in place
        // of a template. Only a single 0x1A at a template's very end is dropped. File names must
        // match exactly, including letter case and the blank.
        EXPECT_EQ(app::assemblePage({}), c.beforeTable + TABLE + c.afterTable);
    }
}

TEST_F(PageAssembly, ReplacesKeysRowByRowOverTheWholePage) {
    struct Case {
        const char* what;
        std::array<std::string, 5> templates;
        rt::Array placeholders;
        std::string beforeTable;
        std::string afterTable;
    };
    // Rows apply in order to the page as it stands after the earlier rows. So "[a]" becomes "[b]"
    // and then "B", while "aaa" with "aa" gives "ba" from a left-to-right, non-overlapping scan.
    // Values lose all leading whitespace but only trailing spaces: "  \t\nA \t" gives "A \t", "
    // \t\r\n " gives "", and "C   " gives "C". The key " [a]" finds nothing because "[a]" has
    // already been replaced. Empty keys and rows with fewer than two entries are skipped.
    const Case cases[] = {
        {"every occurrence in every template",
         {"[date]", "<[date]>", "", "[date][date]", "x[date]"},
         {{"[date]", "29-07-2021"}},
         "29-07-2021<29-07-2021>",
         "29-07-202129-07-2021x29-07-2021"},
        {"a key split between templates 1 and 2",
         {"<p>[da", "te]</p>", "", "", ""},
         {{"[date]", "29-07-2021"}},
         "<p>29-07-2021</p>",
         ""},
        {"a key in another letter case stays",
         {"[Date] [DATE] [date]", "", "", "", ""},
         {{"[date]", "1"}},
         "[Date] [DATE] 1",
         ""},
        {"occurrences do not overlap", {"aaa", "", "", "", ""}, {{"aa", "b"}}, "ba", ""},
        {"a later key formed by an earlier value is replaced",
         {"[a]", "", "", "", "[b"},
         {{"[a]", "[b]"}, {"[b]", "B"}, {"[b", "?"}},
         "B",
         "?"},
        {"an earlier key in a later value stays",
         {"[b]", "", "", "", ""},
         {{"[a]", "A"}, {"[b]", "[a]"}},
         "[a]",
         ""},
        {"a key formed where a value meets its neighbour is replaced",
         {"[x[k]", "", "", "", ""},
         {{"[k]", "y]"}, {"[xy]", "joined"}},
         "joined",
         ""},
        {"the value is trimmed, the key is not",
         {"<[a]>< [a]>", "", "", "", "<[b]><[c]>"},
         {{"[a]", "  \t\nA \t"}, {" [a]", "never"}, {"[b]", " \t\r\n "}, {"[c]", "C   "}},
         "<A \t>< A \t>",
         "<><C>"},
        {"an empty key and a short row change nothing",
         {"[a]", "", "", "", ""},
         {{"", "x"}, {"[a]"}, {}},
         "[a]",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putTemplates(c.templates);
        EXPECT_EQ(app::assemblePage(c.placeholders), c.beforeTable + TABLE + c.afterTable);
    }
}

TEST_F(PageAssembly, TheBuiltInTableGivesTheSamePageInAnyRowOrder) {
    // "[Date]" and "[TOTAL]" stay in the expected page because keys match letter case and no
    // built-in row carries those spellings.
    putTemplates({"<h1>[YourCompanyName]</h1><p>[YourBusinessAddress], [yourCity] [yourCountry]"
                  " [Postal]</p>",
                  "<p>[CompanyName], [Address], [City] [Country]</p>",
                  "<p>Nr [invoiceNr] of [date], due [duedate]. [Date] [TOTAL]</p>",
                  "<p>[notes]</p><p>[total] [MyReport] [Textblock]</p>", "<p>[TOTALINVOICE]</p>"});
    const std::string before = "<h1>R J Quarnby Company Pc</h1><p>322 New Horizon Blvd, Roma WI "
                               "https://www.quarnby.example</p>"
                               "<p>Orla Fennick Associates, 20 S Pellow S, Milano AK</p>"
                               "<p>Nr 98487112 of 29-07-2021, due 26-07-2021. [Date] [TOTAL]</p>";
    const std::string after = "<p>The seller is responsible for loading the goods onto the "
                              "truck</p><p>\x80  20,000,- Test Velmo Test Velmo</p>"
                              "<p>&euro;2.900,00</p>";

    rt::Array rows = *app::PLACEHOLDERS();
    EXPECT_EQ(app::assemblePage(rows), before + TABLE + after);

    std::reverse(rows.begin(), rows.end());
    EXPECT_EQ(app::assemblePage(rows), before + TABLE + after);
    // Swaps pairs (0,1), (2,3) and so on, one after another on the reversed list. The row + 1
    // bound leaves an odd last row alone. The page must not change, since no built-in value forms
    // or hides another key.
    for (std::size_t row = 0; row + 1 < rows.size(); row += 2) {
        std::swap(rows[row], rows[row + 1]); // what Ctrl+Down in the grid does
        EXPECT_EQ(app::assemblePage(rows), before + TABLE + after);
    }
}

long peakResidentKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // The peak resident size so far, which only grows; on Linux it is in kilobytes.
    return usage.ru_maxrss;
}

TEST_F(PageAssembly, AHugeTemplateCostsASmallMultipleOfThePageInMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory; its figures say nothing here";
#endif
    // 256 MB with every built-in key once in each 4 KB block. The fixture is written block by
    // block, so the test itself never holds the whole page.
    constexpr std::size_t blockSize = 4096;
    // 4,096 bytes × 65,536 blocks = 268,435,456 bytes, so pageKilobytes below is 262,144.
    constexpr std::size_t blocks = 64 * 1024;
    const rt::ArrayRef placeholders = app::PLACEHOLDERS();
    std::string block;
    for (const rt::Row& row : *placeholders)
        block += row[0] + " ";
    // Each block is every key followed by a blank, padded with dots to 4 KB.
    block.resize(blockSize, '.');
    {
        fs::create_directory("invoice");
        std::ofstream out("invoice/invoice1.htm", std::ios::binary);
        for (std::size_t index = 0; index < blocks; ++index)
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    // Taken after the fixture is written, so only assemblePage's own growth is measured.
    const long before = peakResidentKilobytes();

    const std::string page = app::assemblePage(*placeholders);

    const long pageKilobytes = static_cast<long>(blockSize * blocks / 1024);
    // The page and the replacement's second buffer, with a little room: a third copy fails.
    EXPECT_LE(peakResidentKilobytes() - before, 5 * pageKilobytes / 2);
    std::string replacedBlock;
    for (const rt::Row& row : *placeholders)
        replacedBlock += row[1] + " ";
    // The replaced block is every value followed by a blank, then the same number of dots as the
    // padding. Its length differs from 4 KB because the values and keys differ in length.
    replacedBlock += std::string(blockSize - block.find('.'), '.');
    ASSERT_EQ(page.size(), replacedBlock.size() * blocks + TABLE.size());
    EXPECT_EQ(page.compare(0, replacedBlock.size(), replacedBlock), 0);
    EXPECT_EQ(page.compare(page.size() - TABLE.size() - replacedBlock.size(), replacedBlock.size(),
                           replacedBlock),
              0);
    // No bracket remains anywhere, so every key in every block was replaced; the table contributes
    // none.
    EXPECT_EQ(page.find('['), std::string::npos);
}

} // namespace
