#pragma once
// A stand-in for the "Shell.Explorer" web-browser component that records what the program asks
// of it. Its document reports "loading" for a given number of reads of ReadyState, then
// "complete".
//
//   auto browser = FakeBrowser::install();
//   app::PRINTHTML("/tmp/index.html", 1, true);
//   browser->navigated == std::vector<QString>{"/tmp/index.html"}

#include "kit/automation.h"

#include <QString>
#include <memory>
#include <vector>

class FakeBrowser : public kit::MemberTable {
public:
    // Registers a new fake under "Shell.Explorer"; every control created from now on uses it.
    static std::shared_ptr<FakeBrowser> install() {
        auto browser = std::make_shared<FakeBrowser>();
        kit::registerComponent("Shell.Explorer", [browser](QWidget*) {
            return kit::Creation{kit::S_OK, browser, {}};
        });
        return browser;
    }

    FakeBrowser() : m_document(std::make_shared<Document>(this)) {
        addMethod("Navigate2", [this](const kit::Arguments& args) {
            navigated.push_back(args.empty() ? QString() : std::get<QString>(args[0]));
            return kit::CallResult::of({});
        });
        addMethod("ExecWB", [this](const kit::Arguments& args) {
            std::vector<int> numbers;
            for (const kit::AutoValue& arg : args)
                numbers.push_back(std::get<std::int32_t>(arg));
            commands.push_back(numbers);
            return kit::CallResult::of({});
        });
        addProperty("Document", [this] { return kit::CallResult::of(m_document); });
    }

    std::vector<QString> navigated;
    std::vector<std::vector<int>> commands;
    int loadingReads = 0; // reads of ReadyState still to answer "loading"

private:
    class Document : public kit::MemberTable {
    public:
        explicit Document(FakeBrowser* browser) {
            addProperty("ReadyState", [browser] {
                if (browser->loadingReads > 0) {
                    --browser->loadingReads;
                    return kit::CallResult::of(QString("loading"));
                }
                return kit::CallResult::of(QString("complete"));
            });
        }
    };

    std::shared_ptr<kit::Dispatch> m_document;
};
