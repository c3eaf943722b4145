// The sample templates and images that ship with the program.

#include "app/invoice_page.h"
#include "app/placeholders.h"
#include "rt/file_io.h"
#include "tests/temporary_directory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;

class SampleFiles : public testing::Test {
protected:
    // Runs in a fresh current directory holding a copy of the shipped "invoice" folder.
    SampleFiles() { fs::copy(INVOICE_TEMPLATES, "invoice"); }

    // `m_directory` is constructed before the constructor body runs, so the copied "invoice"
    // folder lands in the temporary directory.
    TemporaryCurrentDirectory m_directory;
};

TEST_F(SampleFiles, TheTemplatesUseEveryKeyAndThePageKeepsNone) {
    std::string templates;
    // The templates are joined into one string so that each key can be searched for across all of
    // them at once.
    for (std::string_view path : app::TEMPLATE_PATHS) {
        const rt::Result<std::string> read = rt::readFile(path);
        ASSERT_TRUE(read) << path;
        ASSERT_FALSE(read->empty()) << path;
        templates += *read;
    }
    // The sample templates declare the windows-1252 charset in a meta tag.
    EXPECT_NE(templates.find("<meta charset=\"windows-1252\">"), std::string::npos);
    // The table goes straight after the third template's last line.
    EXPECT_EQ(rt::MEMOREAD(app::TEMPLATE_PATHS[2]).substr(0, 19), "<div class=\"items\">");

    const rt::ArrayRef placeholders = app::PLACEHOLDERS();
    for (const rt::Row& row : *placeholders)
        EXPECT_NE(templates.find(row[0]), std::string::npos) << row[0];

    // The assembled page must have every key replaced by its value and no square bracket left
    // anywhere.
    const std::string page = app::assemblePage(*placeholders);
    for (const rt::Row& row : *placeholders) {
        EXPECT_EQ(page.find(row[0]), std::string::npos) << row[0];
        EXPECT_NE(page.find(row[1]), std::string::npos) << row[1];
    }
    EXPECT_EQ(page.find_first_of("[]"), std::string::npos);
}

TEST(SampleImages, EveryImageOfTheTableLiesBesideTheExecutableAsAJpeg) {
    // The images are read from the "beach" folder beside the test executable.
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "beach";
    std::set<std::string> names;
    for (const app::InvoiceLine& line : app::INVOICELINES())
        names.insert(line[0]);
    EXPECT_EQ(names, (std::set<std::string>{"Clip2.jpg", "Clip3.jpg", "Clip4.jpg"}));
    for (const std::string& name : names) {
        const std::string bytes = rt::MEMOREAD((folder / name).string());
        ASSERT_GT(bytes.size(), 3u) << name;
        // Each image must start with the bytes FF D8 FF, which begin every JPEG file.
        EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF") << name;
    }
}

} // namespace
