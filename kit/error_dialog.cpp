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

    auto* description = new QLabel(fromWindows1252(content.description));
    description->setObjectName("description");
    description->setWordWrap(true);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QStringList calls;
    for (const std::string& call : content.calls)
        calls << fromWindows1252(call);
    auto* callList = new QPlainTextEdit(calls.join('\n'));
    callList->setObjectName("calls");
    callList->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(description);
    layout->addWidget(new QLabel(tr("Called from:")));
    layout->addWidget(callList);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);

    QPushButton* quit = addButton(tr("&Quit"), "quit");
    buttons->addWidget(quit);
    quit->setDefault(true);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    if (content.canRetry) {
        QPushButton* retry = addButton(tr("&Retry"), "retry");
        buttons->addWidget(retry);
        connect(retry, &QPushButton::clicked, this, [this] {
            m_choice = Choice::Retry;
            accept();
        });
    }
    if (content.canDefault) {
        QPushButton* byDefault = addButton(tr("&Default"), "default");
        buttons->addWidget(byDefault);
        connect(byDefault, &QPushButton::clicked, this, [this] {
            m_choice = Choice::Default;
            accept();
        });
    }
    QPushButton* report = addButton(tr("&View report"), "report");
    buttons->addStretch();
    buttons->addWidget(report);
    const QString reportPath =
        QDir::current().absoluteFilePath(fromWindows1252(content.reportPath));
    connect(report, &QPushButton::clicked, this,
            [reportPath] { QDesktopServices::openUrl(QUrl::fromLocalFile(reportPath)); });
    quit->setFocus();
}

QPushButton* ErrorDialog::addButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

ErrorDialog::Choice ErrorDialog::choose() {
    m_choice = Choice::Quit;
    exec();
    return m_choice;
}

} // namespace kit
