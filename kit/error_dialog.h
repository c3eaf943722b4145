#pragma once
// The kit's error dialog: the description of a run-time error, the list of calls that led to it,
// and the ways on: Quit, Retry (only when the operation can be retried), Default (only when it
// allows a default result) and "View report", which opens the error report in the system's text
// viewer and leaves the dialog open. Closing the dialog any other way (Esc, the close button)
// counts as Quit.

#include <QDialog>
#include <string>
#include <vector>

class QBoxLayout;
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

    Choice m_choice = Choice::Quit;
};

} // namespace kit
