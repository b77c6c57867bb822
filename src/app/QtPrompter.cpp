#include "app/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace {
QWidget* activeParent()
{
    return QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QtPrompter::QtPrompter() = default;

QtPrompter::~QtPrompter()
{
    delete m_progress.data();
    delete m_notice.data();
    delete m_work.data();
}

void QtPrompter::message(const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, activeParent());
    box.exec();
}

void QtPrompter::notice(const QString& text, const QString& title, Icon icon)
{
    // Beside the window, not over its keyboard: the box is never activated and takes no focus, so
    // the keys typed meanwhile go on into the field the operator moved to. Only its OK closes it.
    if (m_notice)
        m_notice->close();
    QWidget* window = activeParent();
    auto* box = new QMessageBox(boxIcon(icon), title, text, QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    box->setWindowModality(Qt::NonModal);
    for (QAbstractButton* button : box->buttons())
        button->setFocusPolicy(Qt::NoFocus);
    m_notice = box;
    box->show();
    // A desktop that activates every new window anyway gets the window it took the keys from back.
    if (window)
        window->activateWindow();
}

bool QtPrompter::question(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, activeParent());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtPrompter::input(const QString& prompt, const QString& title, const QString& proposed)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(activeParent(), title, prompt, QLineEdit::Normal, proposed, &ok);
    return ok ? text : QString();
}

QString QtPrompter::selectFile(const QString& title, const QStringList& filters, int selected,
                               const QString& initialDir)
{
    QFileDialog dialog(activeParent(), title, initialDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist yet is accepted: a new logbook is made there.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (selected >= 0 && selected < filters.size())
        dialog.selectNameFilter(filters.at(selected));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void QtPrompter::progress(const QString& text)
{
    if (text.isEmpty()) {
        if (m_progress)
            m_progress->hide();
        return;
    }
    if (!m_progress) {
        m_progress = new QLabel;
        m_progress->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        m_progress->setMargin(6);
    }
    m_progress->setText(text);
    m_progress->adjustSize();
    if (QWidget* w = activeParent()) {
        const QRect r = w->frameGeometry();
        m_progress->move(r.center().x() - m_progress->width() / 2, r.bottom() - m_progress->height() - 12);
    }
    m_progress->show();
    // Long work runs on this thread: let the note paint without letting the operator's input in.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtPrompter::beginWork(const QString& text, const QString& title, std::function<void()> cancel)
{
    endWork();
    auto* dialog =
        new QProgressDialog(text, QCoreApplication::translate("QtPrompter", "Cancel"), 0, 0, activeParent());
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    // Shown, not run: the program's own event loop goes on, the operator's input to the windows
    // waits for the work to end.
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, [dialog, cancel = std::move(cancel)] {
        dialog->setLabelText(dialog->labelText() +
                             QCoreApplication::translate("QtPrompter", "\nstopping..."));
        if (cancel)
            cancel();
    });
    m_work = dialog;
    dialog->show();
}

void QtPrompter::workProgress(const QString& text)
{
    if (m_work && !text.isEmpty() && !m_work->wasCanceled())
        m_work->setLabelText(text);
}

void QtPrompter::endWork()
{
    if (m_work)
        m_work->close();
    m_work.clear();
}
