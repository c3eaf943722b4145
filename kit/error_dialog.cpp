/*
 * Builds the modal error dialog from a Content record and reports which button ended it. Quit is
 * wired to reject, while Retry and Default record their choice in m_choice and then accept. choose
 * resets m_choice to Quit before exec, so Esc and the close button, which reject without touching
 * it, yield Quit. View report never closes the dialog: viewReport tries the desktop first and
 * falls back to reading the file into a child window.
 */
#include "kit/error_dialog.h"

#include "kit/codepage.h"
#include "rt/file_io.h"

#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kit {

ErrorDialog::ErrorDialog(const Content& content, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Error"));
    setModal(true);

    // Description and calls are system text, decoded by the file-name rule so that quoted paths
    // keep their characters.
    auto* description = new QLabel(fromSystemText(content.description));
    description->setObjectName("description");
    description->setWordWrap(true);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QStringList calls;
    for (const std::string& call : content.calls)
        calls << fromSystemText(call);
    auto* callList = new QPlainTextEdit(calls.join('\n'));
    callList->setObjectName("calls");
    callList->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(description);
    layout->addWidget(new QLabel(tr("Called from:")));
    layout->addWidget(callList);
    m_reportProblem = new QLabel;
    m_reportProblem->setObjectName("reportProblem");
    m_reportProblem->setWordWrap(true);
    m_reportProblem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_reportProblem->hide();
    layout->addWidget(m_reportProblem);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);

    // Every button from addButton has autoDefault off, so Enter does not move to whichever button
    // holds the focus.
    QPushButton* quit = addButton(buttons, tr("&Quit"), "quit");
    quit->setDefault(true);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    if (content.canRetry)
        addChoice(buttons, tr("&Retry"), "retry", Choice::Retry);
    if (content.canDefault)
        addChoice(buttons, tr("&Default"), "default", Choice::Default);
    buttons->addStretch();
    QPushButton* report = addButton(buttons, tr("&View report"), "report");
    // The path is made absolute against the current directory when the dialog is built, so a later
    // directory change does not redirect the report.
    const QString reportPath = QDir::current().absoluteFilePath(fromSystemText(content.reportPath));
    connect(report, &QPushButton::clicked, this, [this, reportPath] { viewReport(reportPath); });
    quit->setFocus();
}

void ErrorDialog::viewReport(const QString& path) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    // Reached only when the desktop could not open the URL; the file is then read directly.
    const rt::Result<std::string> report = rt::readFile(toSystemText(path));
    if (!report) {
        m_reportProblem->setText(tr("The report could not be shown: %1")
                                     .arg(fromSystemText(report.error().description)));
        m_reportProblem->show();
        return;
    }
    // Clears a failure message shown by an earlier click.
    m_reportProblem->hide();
    // The view is made once and reused; each later click only reloads its text, so it shows the
    // file as it is at that moment.
    if (!m_reportView) {
        // A window of the dialog's own, so the modal dialog does not block it.
        m_reportView = new QPlainTextEdit(this);
        m_reportView->setObjectName("reportView");
        m_reportView->setWindowFlag(Qt::Window);
        m_reportView->setReadOnly(true);
        m_reportView->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_reportView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_reportView->setWindowTitle(path);
        m_reportView->resize(640, 400);
    }
    m_reportView->setPlainText(fromSystemText(*report));
    m_reportView->show();
    m_reportView->raise();
    m_reportView->activateWindow();
}

QPushButton* ErrorDialog::addButton(QBoxLayout* row, const QString& text, const char* name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

void ErrorDialog::addChoice(QBoxLayout* row, const QString& text, const char* name, Choice choice) {
    connect(addButton(row, text, name), &QPushButton::clicked, this, [this, choice] {
        m_choice = choice;
        accept();
    });
}

ErrorDialog::Choice ErrorDialog::choose() {
    m_choice = Choice::Quit;
    // exec's own return value is ignored; only m_choice, set by a choice button before accept,
    // tells the outcome.
    exec();
    return m_choice;
}

} // namespace kit
