#pragma once
// The desktop's message boxes, prompts and open-file dialog, shown over the active window.

#include "seams/Platform.h"

#include <QPointer>

class QLabel;
class QProgressDialog;

class QtPrompter : public Prompter {
public:
    QtPrompter();
    ~QtPrompter() override;
    void message(const QString& text, const QString& title, Icon icon) override;
    void notice(const QString& text, const QString& title, Icon icon) override;
    bool question(const QString& text, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& proposed) override;
    QString selectFile(const QString& title, const QStringList& filters, int selected,
                       const QString& initialDir) override;
    /// A small note at the bottom of the active window while long work runs.
    void progress(const QString& text) override;
    /// A dialog with the text and a Cancel button, modal to the whole program without a loop of its own.
    void beginWork(const QString& text, const QString& title, std::function<void()> cancel) override;
    void workProgress(const QString& text) override;
    void endWork() override;

private:
    QPointer<QLabel> m_progress;
    QPointer<QWidget> m_notice;
    QPointer<QProgressDialog> m_work;
};
