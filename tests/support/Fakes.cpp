/*
 * Stands in for the user, the clock, the browser and the network, so that a test can script what
 * they answer and read back what the program asked of them. Calls are recorded first and then
 * answered from queues or tables filled by the test. FakePlatform ties the fakes together by
 * handing their addresses to its Platform member.
 */
#include "support/Fakes.h"

#include <QTimer>

void FakePrompter::message(const QString& text, const QString& title, Icon icon)
{
    messages.append({text, title, icon});
}

bool FakePrompter::question(const QString& text, const QString& title)
{
    // The order matters: onQuestion runs before the queue is read, so it can still enqueue the
    // answer to this very question.
    questions.append({text, title, Icon::Question});
    if (onQuestion)
        onQuestion(text);
    return questionAnswers.isEmpty() ? false : questionAnswers.dequeue();
}

QString FakePrompter::input(const QString& prompt, const QString& title, const QString& proposed)
{
    inputPrompts << prompt;
    inputTitles << title;
    inputProposals << proposed;
    return inputAnswers.isEmpty() ? QString() : inputAnswers.dequeue();
}

QString FakePrompter::selectFile(const QString& title, const QStringList& filters, int selected,
                                 const QString& initialDir)
{
    fileDialogs.append({title, filters, selected, initialDir});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QStringList FakePrompter::messageTexts() const
{
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

void FakePrompter::clear()
{
    // Empties the records only; queued answers, onQuestion and the state of running work stay as
    // they are.
    messages.clear();
    notices.clear();
    questions.clear();
    inputPrompts.clear();
    inputTitles.clear();
    inputProposals.clear();
    fileDialogs.clear();
    progressTexts.clear();
    workTexts.clear();
    workTitles.clear();
}

FakeClock::FakeClock() : m_utc(QDateTime(QDate(2020, 12, 20), QTime(14, 5, 0), Qt::UTC)) {}

FakeWebView::FakeWebView(QWidget* parent) : m_widget(new QWidget(parent))
{
    m_widget->setObjectName(QStringLiteral("WebBrowser1"));
}

void FakeWebView::navigate(const QString& address)
{
    navigations << address;
    // The address asked for is recorded, while currentUrl() shows where a redirect led. Values
    // typed into the previous page are forgotten.
    m_current = QUrl(redirects.value(address, address));
    m_readsLeft = loadingReads;
    elementValues.clear();
}

int FakeWebView::readyState() const
{
    // Reading uses up the count: with loadingReads = 2 the calls after a navigation return 1, 1,
    // then 4.
    if (m_readsLeft > 0) {
        --m_readsLeft;
        return 1;
    }
    return 4;
}

void FakeWebView::setFirstElementValue(const QString& name, const QString& value)
{
    if (pageElements.contains(name))
        elementValues.insert(name, value);
}

void FakeHttp::get(const QUrl& address, QObject* context, std::function<void(const Answer&)> done)
{
    requests << address;
    const QString key = address.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    Answer answer;
    bool failed = false;
    // Failures win over answers. QHash has no fixed order, so keys in one table should not be
    // prefixes of each other.
    for (auto it = failures.cbegin(); it != failures.cend() && !failed; ++it) {
        if (key.startsWith(it.key())) {
            answer.failure = it.value();
            failed = true;
        }
    }
    for (auto it = answers.cbegin(); it != answers.cend() && !failed; ++it) {
        if (key.startsWith(it.key())) {
            answer.body = it.value();
            break;
        }
    }
    // The callback is dropped if context is destroyed before the event loop turns.
    QTimer::singleShot(0, context, [answer, done = std::move(done)] { done(answer); });
}

FakePlatform::FakePlatform()
{
    // These pointers lead to members of this same object, so it must outlive the users of
    // platform.
    platform.prompter = &prompter;
    platform.clock = &clock;
    platform.http = &http;
    platform.launcher = &launcher;
    platform.ender = &ender;
    platform.beeper = &beeper;
    platform.makeWebView = [this](QWidget* parent) {
        auto view = std::make_unique<FakeWebView>(parent);
        // The caller owns the view; webView only observes it and is valid as long as the caller
        // keeps it.
        webView = view.get();
        return std::unique_ptr<WebView>(std::move(view));
    };
    platform.deployment.qrzXmlBase = QStringLiteral("http://127.0.0.1:1");
    platform.deployment.qrzWebBase = QStringLiteral("http://127.0.0.1:1");
    platform.deployment.mapBase = QStringLiteral("https://maps.example.test");
    platform.deployment.mapDefaultKey = QStringLiteral("DEFAULTKEY");
}
