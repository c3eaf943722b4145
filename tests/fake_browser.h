#pragma once
// A stand-in for the "Shell.Explorer" web-browser component: records what the program asks of
// it, in order, and answers the document's ready state from a script. Each read of Document
// takes the script's next entry (the last one repeats); an empty entry means no document yet.
//
//   auto browser = FakeBrowser::install();
//   browser->setReadyStates({QStringLiteral("loading"), QStringLiteral("complete")});
//   app::PRINTHTML("/tmp/index.html", 1, true);
//   // browser->calls: "NAVIGATE2 /tmp/index.html", "DOCUMENT", "READYSTATE", "DOCUMENT",
//   //                 "READYSTATE", "EXECWB 7 1 8 11"
//   // browser->navigated: {"/tmp/index.html"}; browser->commands: {{7, 1, 8, 11}}

#include "kit/automation.h"
#include "rt/call_stack.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FakeBrowser : public kit::MemberTable {
public:
    using ReadyStates = std::vector<std::optional<QString>>;

    // Registers a new fake under "Shell.Explorer"; every control created from now on uses it.
    static std::shared_ptr<FakeBrowser> install() {
        auto browser = std::make_shared<FakeBrowser>();
        kit::registerComponent("Shell.Explorer", [browser](QWidget*) {
            return kit::Creation{kit::S_OK, browser, {}};
        });
        return browser;
    }

    FakeBrowser() {
        addMethod("Navigate2", [this](const kit::Arguments& args) {
            const QString path = args.empty() ? QString() : std::get<QString>(args[0]);
            calls.push_back("NAVIGATE2 " + path.toStdString());
            navigated.push_back(path);
            return kit::CallResult{};
        });
        addProperty("Document", [this] {
            calls.push_back("DOCUMENT");
            const std::optional<QString>& state = m_states[std::min(m_reads, m_states.size() - 1)];
            ++m_reads;
            if (!state)
                return kit::CallResult{};
            return kit::CallResult::of(
                std::shared_ptr<kit::Dispatch>(std::make_shared<Document>(calls, *state)));
        });
        addMethod("ExecWB", [this](const kit::Arguments& args) {
            std::string call = "EXECWB";
            std::vector<int> numbers;
            for (const kit::AutoValue& arg : args) {
                numbers.push_back(std::get<std::int32_t>(arg));
                call += " " + std::to_string(numbers.back());
            }
            calls.push_back(call);
            commands.push_back(numbers);
            procedures = rt::callStack();
            return kit::CallResult{};
        });
    }

    // The ready states that the next reads of Document answer, in turn; "complete" until set.
    void setReadyStates(ReadyStates states) {
        m_states = std::move(states);
        m_reads = 0;
    }

    // Each call by name, in order.
    std::vector<std::string> calls;
    // The path of each Navigate2 and the numbers of each ExecWB, in order.
    std::vector<QString> navigated;
    std::vector<std::vector<int>> commands;
    // The procedures running when ExecWB last came, innermost first.
    std::vector<std::string> procedures;

private:
    class Document : public kit::MemberTable {
    public:
        Document(std::vector<std::string>& calls, QString state) {
            addProperty("ReadyState", [&calls, state] {
                calls.push_back("READYSTATE");
                return kit::CallResult::of(state);
            });
        }
    };

    ReadyStates m_states{QStringLiteral("complete")};
    std::size_t m_reads = 0;
};
