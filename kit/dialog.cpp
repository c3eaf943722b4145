#include "kit/dialog.h"

#include "kit/control.h"
#include "kit/font.h"
#include "kit/kit_state.h"
#include "kit/main_loop.h"
#include "kit/system.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWhatsThis>
#include <utility>
#include <vector>

namespace kit {
namespace {

// The work that waits for the first dialog's first idle moment.
struct FirstIdle {
    bool done = false;
    std::vector<std::function<void()>> tasks;
};

void runFirstIdleTasks() {
    FirstIdle& firstIdle = kitPart<FirstIdle>();
    if (firstIdle.done)
        return;
    firstIdle.done = true;
    for (const auto& task : std::exchange(firstIdle.tasks, {}))
        runAction(task);
}

class DialogWidget : public QDialog {
public:
    // No minimise or maximise hint: the window manager is offered neither.
    DialogWidget()
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::WindowContextHelpButtonHint) {
        // A caption without text (an empty one would show the application's name), and a blank
        // icon in place of the application's.
        setWindowTitle(QStringLiteral(" "));
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        setWindowIcon(QIcon(blank));

        QPalette colours = palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Button));
        colours.setColor(QPalette::WindowText, colours.color(QPalette::ButtonText));
        setPalette(colours);
        setAutoFillBackground(true);

        // The desktop's help keys, with the focus in any control: they act before the control
        // sees the key. F1 asks for help at once, in the help mode too; Shift+F1 enters the help
        // mode, as the help button does, and the next click in the dialog asks for it. Actions,
        // because in the help mode a QShortcut only ends the mode.
        auto* help = new QAction(this);
        help->setShortcuts(QKeySequence::HelpContents);
        help->setAutoRepeat(false);
        connect(help, &QAction::triggered, this, [this] { answerHelpRequest(); });
        auto* whatsThis = new QAction(this);
        whatsThis->setShortcuts(QKeySequence::WhatsThis);
        whatsThis->setAutoRepeat(false);
        connect(whatsThis, &QAction::triggered, this, [] { QWhatsThis::enterWhatsThisMode(); });
        addActions({help, whatsThis});
    }

    // Esc, the close button, Alt+F4 and Close in the system menu all end up here.
    void reject() override { done(TDialog::kCancelled); }

    // A dialog that runs the main loop may be closed while an action it started still runs (it
    // lets events run while it waits): the action is told to give up, so the closing finishes.
    void done(int result) override {
        if (m_runningMainLoop)
            endMainLoop();
        QDialog::done(result);
    }

    int runMainLoop() {
        const QScopedValueRollback running(m_runningMainLoop, true);
        return exec();
    }

    // Puts the whole window, frame included, in the middle of the screen. The window manager adds
    // the frame only after the window is shown, so the dialog centres itself once more when the
    // frame first changes its size.
    void centre() {
        const QRect screen = screenRect();
        m_centredFrame = frameGeometry().size();
        move(screen.x() + screen.width() / 2 - m_centredFrame.width() / 2,
             screen.y() + screen.height() / 2 - m_centredFrame.height() / 2);
    }
    void centreAgainWhenFramed() { m_centreAgain = true; }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (m_centreAgain && frameGeometry().size() != m_centredFrame) {
                m_centreAgain = false;
                centre();
            }
            return QDialog::event(event);
        case QEvent::Paint: {
            const bool handled = QDialog::event(event);
            // The first painting done, what waited for the first idle moment may run.
            if (!std::exchange(m_painted, true))
                QTimer::singleShot(0, this, runFirstIdleTasks);
            return handled;
        }
        case QEvent::QueryWhatsThis:
            event->accept();
            return true;
        case QEvent::WhatsThis:
            answerHelpRequest();
            event->accept();
            return true;
        default:
            return QDialog::event(event);
        }
    }

private:
    // There is no help file: every help request ends the help mode and gets the stop box, shown
    // once the key or click that asked has been handled. A request while one is being answered
    // adds no second box.
    void answerHelpRequest() {
        QWhatsThis::leaveWhatsThisMode();
        if (std::exchange(m_answeringHelp, true))
            return;
        QTimer::singleShot(0, this, [this] {
            QMessageBox::critical(this, QStringLiteral("Attention"),
                                  QStringLiteral("No Help file defined with SetHelpFile()"));
            m_answeringHelp = false;
        });
    }

    bool m_runningMainLoop = false;
    QSize m_centredFrame;
    bool m_centreAgain = false;
    bool m_painted = false;
    bool m_answeringHelp = false;
};

} // namespace

TDialog::TDialog(double width, double height, TFont* font)
    : TWindow(new DialogWidget), m_height(height) {
    hWnd()->setFixedSize(pixels(width), pixels(height));
    setFont(font);
    setDefaultParent(this);
}

int TDialog::Activate(bool centred, const std::function<bool()>& init) {
    auto* dialog = static_cast<DialogWidget*>(hWnd());
    if (!dialog)
        return kCancelled;
    int result = kCancelled;
    {
        MainLoopScope mainLoop;
        bool chooseFocus = true;
        if (init)
            runAction([&] { chooseFocus = init(); });
        if (chooseFocus) {
            for (const auto& control : aControls()) {
                QWidget* widget = control->hWnd();
                if (widget && (widget->focusPolicy() & Qt::TabFocus)) {
                    widget->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
        if (centred) {
            dialog->centre();
            dialog->centreAgainWhenFramed();
        }
        if (!quitRequested())
            result = dialog->runMainLoop();
    }
    delete dialog;
    setFont(nullptr);
    throwIfQuitRequested();
    return result;
}

void whenFirstDialogIdle(std::function<void()> task) {
    kitPart<FirstIdle>().tasks.push_back(std::move(task));
}

} // namespace kit
