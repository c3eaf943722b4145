#include "browser/host.h"
#include "tests/scoped_environment_variable.h"

#include <QLoggingCategory>
#include <cstdlib>
#include <gtest/gtest.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

TEST(Host, TheEngineIsToldToDrawInSoftware) {
    const struct {
        const char* given; // the person's QTWEBENGINE_CHROMIUM_FLAGS; null: not set
        const char* flags;
    } cases[] = {
        {nullptr, "--disable-gpu"},
        {"", "--disable-gpu"},
        {"  ", "--disable-gpu"},
        // The person's own flags stay, in front.
        {"--lang=de", "--lang=de --disable-gpu"},
        {"--lang=de --js-flags=\"--a --b\"", "--lang=de --js-flags=\"--a --b\" --disable-gpu"},
        // Given once is enough.
        {"--disable-gpu --lang=de", "--disable-gpu --lang=de"},
        // A longer flag is another flag.
        {"--disable-gpu-compositing", "--disable-gpu-compositing --disable-gpu"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.given ? test.given : "(not set)");
        const ScopedEnvironmentVariable flags("QTWEBENGINE_CHROMIUM_FLAGS", test.given);
        const ScopedEnvironmentVariable quick("QT_QUICK_BACKEND", "rhi");
        const ScopedEnvironmentVariable platform("QT_XCB_GL_INTEGRATION", nullptr);
        browser::prepareHost();
        EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), test.flags);
        browser::prepareHost();
        EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), test.flags) << "prepared again";
        EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), "software");
        EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), "none");
    }
}

TEST(Host, TheEnginesGraphicsReportStaysOffWhateverTheRules) {
    // Without a shared OpenGL context, the engine's report of its graphics set-up crashes.
    browser::prepareHost();
    QLoggingCategory report("qt.webenginecontext");
    QLoggingCategory other("invoice.test.other");
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=true\n"
                                                    "qt.webenginecontext.debug=true\n"
                                                    "invoice.test.other.info=false"));
    EXPECT_FALSE(report.isInfoEnabled());
    EXPECT_FALSE(report.isDebugEnabled());
    EXPECT_TRUE(report.isWarningEnabled());
    EXPECT_FALSE(other.isInfoEnabled()) << "the rules still apply to the rest";
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(other.isInfoEnabled());
    EXPECT_FALSE(report.isInfoEnabled());
}

#if defined(__GLIBC__)
TEST(Host, BigBlocksGoBackToTheSystemWhenFreed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for the C library's";
#endif
    // A preview's page image, made and freed once per preview. Left to itself, the C library
    // maps the first from the system and keeps the later ones in its heap.
    browser::prepareHost();
    constexpr std::size_t kImage = 4 * 1024 * 1024;
    for (int preview = 1; preview <= 3; ++preview) {
        SCOPED_TRACE(preview);
        const std::size_t mappedBefore = mallinfo2().hblkhd;
        void* image = std::malloc(kImage);
        ASSERT_NE(image, nullptr);
        static_cast<volatile char*>(image)[kImage - 1] = 1;
        EXPECT_GE(mallinfo2().hblkhd, mappedBefore + kImage);
        std::free(image);
        EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "given back";
    }
}
#endif

} // namespace
