#pragma once
// The kit's error dialog: the description of a run-time error, the list of calls that led to it,
// and the ways on: Quit, Retry (only when the operation can be retried), Default (only when it
// allows a default result) and "View report", which shows the error report and leaves the dialog
// open. Closing the dialog any other way (Esc, the close button) counts as Quit.
//
// "View report" opens the report with the desktop's application for it. When the desktop cannot
// open it (no application for text files, no desktop services at all), the dialog shows the
// report's text itself, in a read-only window of its own that the dialog's buttons stay usable
// beside and that closes with the dialog; when the report cannot even be read, the dialog says so
// under the calls: "The report could not be shown: cannot open file <path>: <reason>".

#include <QDialog>
#include <string>
#include <vector>

class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kit {

class ErrorDialog : public QDialog {
    Q_OBJECT

public:
    enum class Choice { Quit, Retry, Default };

    struct Content {
        std::string description;        // system text (kit/codepage.h): it may quote paths
        std::vector<std::string> calls; // innermost first
        bool canRetry = false;
        bool canDefault = false;
        std::string reportPath; // the file "View report" opens
    };

    explicit ErrorDialog(const Content& content, QWidget* parent = nullptr);

    // Shows the dialog modally and gives the user's choice.
    Choice choose();

private:
    QPushButton* addButton(QBoxLayout* row, const QString& text, const char* name);
    // A button that ends the dialog with the choice.
    void addChoice(QBoxLayout* row, const QString& text, const char* name, Choice choice);

    // Opens the report at the absolute path, by the desktop or in the dialog's own window.
    void viewReport(const QString& path);

    Choice m_choice = Choice::Quit;
    QLabel* m_reportProblem = nullptr;      // says why the report cannot be shown
    QPlainTextEdit* m_reportView = nullptr; // the report's text, once the desktop could not open it
};

} // namespace kit
