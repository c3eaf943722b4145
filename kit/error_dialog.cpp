#include "kit/error_dialog.h"

#include "kit/codepage.h"

#include <QDesktopServices>
#include <QDir>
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
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);

    QPushButton* quit = addButton(buttons, tr("&Quit"), "quit");
    quit->setDefault(true);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    if (content.canRetry)
        addChoice(buttons, tr("&Retry"), "retry", Choice::Retry);
    if (content.canDefault)
        addChoice(buttons, tr("&Default"), "default", Choice::Default);
    buttons->addStretch();
    QPushButton* report = addButton(buttons, tr("&View report"), "report");
    const QString reportPath = QDir::current().absoluteFilePath(fromSystemText(content.reportPath));
    connect(report, &QPushButton::clicked, this,
            [reportPath] { QDesktopServices::openUrl(QUrl::fromLocalFile(reportPath)); });
    quit->setFocus();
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
    exec();
    return m_choice;
}

} // namespace kit
