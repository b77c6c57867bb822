#pragma once
// Fakes of the Platform seams: scripted answers in, everything shown or asked recorded out.
#include "seams/Platform.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QQueue>
#include <QWidget>
#include <functional>

struct ShownMessage {
    QString text;
    QString title;
    Prompter::Icon icon;
};

class FakePrompter : public Prompter {
public:
    void message(const QString& text, const QString& title, Icon icon) override;
    void notice(const QString& text, const QString& title, Icon icon) override
    {
        notices.append({text, title, icon});
    }
    bool question(const QString& text, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& proposed) override;
    QString selectFile(const QString& title, const QStringList& filters, int selected,
                       const QString& initialDir) override;
    void progress(const QString& text) override { progressTexts << text; }
    /// Long work: its texts recorded; `cancelAtBegin` presses Cancel at once.
    void beginWork(const QString& text, const QString& title, std::function<void()> cancel) override
    {
        workTexts << text;
        workTitles << title;
        m_cancel = std::move(cancel);
        working = true;
        if (cancelAtBegin)
            pressCancel();
    }
    void workProgress(const QString& text) override { progressTexts << text; }
    void endWork() override
    {
        working = false;
        m_cancel = {};
    }
    /// The Cancel button of the work shown.
    void pressCancel()
    {
        if (m_cancel)
            m_cancel();
    }

    // Scripted answers, taken in order. An empty queue answers No / Cancel ("").
    QQueue<bool> questionAnswers;
    /// Run with the text of each question while it is "on the screen", before it is answered: what
    /// others do in the meantime (another position writing the logbook).
    std::function<void(const QString&)> onQuestion;
    QQueue<QString> inputAnswers;
    QQueue<QString> fileAnswers;

    // What was shown.
    QList<ShownMessage> messages;
    QList<ShownMessage> notices;   // shown without waiting (Prompter::notice)
    QList<ShownMessage> questions; // icon is Question
    QStringList inputPrompts;      // prompt texts
    QStringList inputTitles;
    QStringList inputProposals;
    struct FileDialog {
        QString title;
        QStringList filters;
        int selected;
        QString initialDir;
    };
    QList<FileDialog> fileDialogs;
    QStringList progressTexts;
    QStringList workTexts; // beginWork's texts
    QStringList workTitles;
    bool working = false; // between beginWork and endWork
    bool cancelAtBegin = false;

    QStringList messageTexts() const;
    void clear();

private:
    std::function<void()> m_cancel;
};

class FakeClock : public Clock {
public:
    FakeClock();
    QDateTime utcNow() const override { return m_utc; }
    QDateTime localNow() const override { return m_utc.toOffsetFromUtc(m_localOffsetSeconds); }
    /// Sets the UTC time; the local clock follows it at `localOffsetSeconds` (default +1 h, Italy).
    void set(const QDateTime& utc) { m_utc = utc.toUTC(); }
    void setLocalOffset(int seconds) { m_localOffsetSeconds = seconds; }
    void advance(qint64 seconds) { m_utc = m_utc.addSecs(seconds); }

private:
    QDateTime m_utc;
    int m_localOffsetSeconds = 3600;
};

class FakeWebView : public WebView {
public:
    explicit FakeWebView(QWidget* parent);
    QWidget* widget() override { return m_widget; }
    void applyDisplaySettings() override { displaySettingsApplied = true; }
    void navigate(const QString& address) override;
    int readyState() const override;
    QUrl currentUrl() const override { return m_current; }
    void setFirstElementValue(const QString& name, const QString& value) override;
    void runScript(const QString& script) override { scripts << script; }
    void setTileSource(TileSource* source) override { tiles = source; }

    bool displaySettingsApplied = false;
    /// The scripts run in the page, in order.
    QStringList scripts;
    TileSource* tiles = nullptr;
    QStringList navigations;
    /// Ready-state reads that answer "loading" (1) after each navigation before answering 4.
    int loadingReads = 0;
    /// Names of the elements the loaded page holds.
    QStringList pageElements{QStringLiteral("username"), QStringLiteral("password")};
    /// Where a navigation ends up (a redirect): address -> final address.
    QHash<QString, QString> redirects;
    QHash<QString, QString> elementValues;

private:
    QWidget* m_widget;
    QUrl m_current;
    mutable int m_readsLeft = 0;
};

/// Answers on the next turn of the event loop, as a network would: never inside get().
class FakeHttp : public HttpGet {
public:
    void get(const QUrl& address, QObject* context, std::function<void(const Answer&)> done) override;
    /// Answers by path+query prefix; unknown addresses answer "" (an unreachable service).
    QHash<QString, QByteArray> answers;
    /// Failures by path+query prefix, in the network's words: the request brings no answer.
    QHash<QString, QString> failures;
    QList<QUrl> requests;
};

class FakeLauncher : public Launcher {
public:
    bool openTextFile(const QString& path) override
    {
        textFiles << path;
        return succeed;
    }
    bool openWorkbook(const QString& path) override
    {
        workbooks << path;
        return succeed;
    }
    QStringList textFiles;
    QStringList workbooks;
    bool succeed = true;
};

class FakeEnder : public ProcessEnder {
public:
    void endAllCopies() override { ++calls; }
    int calls = 0;
};

struct Tone {
    int hertz;
    int ms;
};

class FakeBeeper : public Beeper {
public:
    void beep(int hertz, int milliseconds) override { tones.append({hertz, milliseconds}); }
    QList<Tone> tones;
};

/// A Platform made of fakes, owning them.
struct FakePlatform {
    FakePrompter prompter;
    FakeClock clock;
    FakeHttp http;
    FakeLauncher launcher;
    FakeEnder ender;
    FakeBeeper beeper;
    FakeWebView* webView = nullptr; // the last one made
    Platform platform;
    FakePlatform();
};
