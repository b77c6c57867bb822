#include "FakeQrzServer.h"

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

// Escapes the ampersand, the angle brackets and the double quote, which is enough for element
// text. The HTML pages and the SVG drawing use it as well as the XML.
QString xmlEscape(const QString& text)
{
    return text.toHtmlEscaped();
}

// The inner text is inserted as it is, so callers escape their values first. The final conversion
// to UTF-8 has to agree with the encoding named in the declaration.
QByteArray xmlDocument(const QString& inner)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                           "<QRZDatabase version=\"1.34\" xmlns=\"http://xmldata.qrz.com\">\n") +
            inner + QStringLiteral("\n</QRZDatabase>\n"))
        .toUtf8();
}

// An empty error or key leaves its element out altogether. A refusal therefore has an error and no
// key, a good session has a key and no error, and an unknown callsign has both, because the
// session itself is still valid.
QString sessionBlock(const QString& key, const QString& error = {})
{
    QString s = QStringLiteral("<Session>");
    if (!error.isEmpty())
        s += QStringLiteral("<Error>") + xmlEscape(error) + QStringLiteral("</Error>");
    if (!key.isEmpty())
        s += QStringLiteral("<Key>") + key + QStringLiteral("</Key>");
    s += QStringLiteral("<Count>42</Count><SubExp>non-subscriber</SubExp>"
                        "<GMTime>Sun Dec 20 14:05:00 2020</GMTime></Session>");
    return s;
}

} // namespace

FakeQrzServer::FakeQrzServer(QObject* parent) : QObject(parent)
{
    // Connecting the signal does not open a port; nothing can arrive before listen() is called.
    connect(&m_server, &QTcpServer::newConnection, this, &FakeQrzServer::onNewConnection);
}

FakeQrzServer::~FakeQrzServer()
{
    m_server.close();
}

// Returns false when the port cannot be opened, for example because it is in use. Binding to the
// loopback address keeps other machines from connecting.
bool FakeQrzServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

// Call this after a successful listen(): until then the server port is 0 and the address leads
// nowhere.
QString FakeQrzServer::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

// The text stays in m_sessionError for later refusals too, until the next call replaces it. A
// login made afterwards issues a key that works again.
void FakeQrzServer::expireSessions(const QString& errorText)
{
    m_validKeys.clear();
    m_sessionError = errorText;
}

// Counts over the whole log since the start or since a test last cleared requests. A kind that
// kindOf() does not produce gives 0.
int FakeQrzServer::count(const QString& kind) const
{
    int n = 0;
    for (const auto& r : requests)
        n += kindOf(r) == kind ? 1 : 0;
    return n;
}

// Login and lookup share one path, so the presence of a username parameter tells them apart, even
// when its value is empty. The path is compared as it arrived, still percent-encoded.
QString FakeQrzServer::kindOf(const Request& r)
{
    if (r.path == QLatin1String("/xml/current/"))
        return r.params.contains(QStringLiteral("username")) ? QStringLiteral("login")
                                                             : QStringLiteral("lookup");
    if (r.path.startsWith(QLatin1String("/db/")))
        return QStringLiteral("detail");
    if (r.path == QLatin1String("/login"))
        return QStringLiteral("login page");
    if (r.path == QLatin1String("/logout"))
        return QStringLiteral("logout page");
    if (r.path == QLatin1String("/maps/api/staticmap"))
        return QStringLiteral("map");
    return QStringLiteral("other");
}

void FakeQrzServer::onNewConnection()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is emptied
    // until it returns null.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // A pending socket starts as a child of the QTcpServer; the new parent ties its lifetime
        // to this object instead.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The buffer is keyed by the socket's address, so its entry must go before the socket
            // does; a later socket at the same address would otherwise inherit old bytes.
            m_pending.remove(socket);
            // The socket is still emitting its signal here, so its deletion waits for the event
            // loop.
            socket->deleteLater();
        });
    }
}

void FakeQrzServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffer.clear();

    Request request;
    const QByteArray target = requestLine.value(1);
    const qsizetype mark = target.indexOf('?');
    request.path = QString::fromLatin1(mark < 0 ? target : target.left(mark));
    request.query = mark < 0 ? QString() : QString::fromLatin1(target.mid(mark + 1));
    // The XML service separates its parameters with ";".
    for (const QString& pair : request.query.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString name = QUrl::fromPercentEncoding(pair.left(eq < 0 ? pair.size() : eq).toLatin1());
        const QString value = eq < 0 ? QString() : QUrl::fromPercentEncoding(pair.mid(eq + 1).toLatin1());
        request.params.insert(name, value);
    }
    requests << request;
    if (silent)
        return; // keep the connection open and say nothing
    if (holdAnswers) {
        m_held.append({QPointer<QTcpSocket>(socket), request});
        return;
    }
    if (answerDelayMs > 0) {
        QTimer::singleShot(answerDelayMs, socket, [this, socket, request] { respond(socket, request); });
        return;
    }
    respond(socket, request);
}

void FakeQrzServer::releaseHeld()
{
    holdAnswers = false;
    const auto held = std::exchange(m_held, {});
    for (const auto& [socket, request] : held)
        if (socket)
            respond(socket, request);
}

void FakeQrzServer::respond(QTcpSocket* socket, const Request& request)
{
    if (hostile != Hostile::None) {
        answerHostile(socket);
        return;
    }

    QByteArray contentType = "text/html; charset=utf-8";
    int status = 200;
    const QByteArray body = answer(request, &contentType, &status);
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found") +
                       "\r\nContent-Type: " + contentType +
                       "\r\nContent-Length: " + QByteArray::number(body.size()) +
                       "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
    socket->write(reply);
    socket->disconnectFromHost();
}

QByteArray FakeQrzServer::gzipOfZeros(qint64 size)
{
    // qCompress gives a zlib stream after a 4-byte length: its deflate data, between the 2-byte
    // header and the 4-byte checksum, is what gzip wraps.
    const QByteArray zlib = qCompress(QByteArray(size, '\0'), 9);
    const QByteArray deflate = zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4);
    quint32 table[256];
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    quint32 crc = 0xFFFFFFFFu;
    for (qint64 i = 0; i < size; ++i)
        crc = table[crc & 0xFF] ^ (crc >> 8); // each byte is 0
    crc ^= 0xFFFFFFFFu;
    auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (8 * i)) & 0xFF);
        return b;
    };
    return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10) + deflate + le32(crc) +
           le32(quint32(size & 0xFFFFFFFFu));
}

void FakeQrzServer::writeHostile(QTcpSocket* socket, const QByteArray& bytes)
{
    m_hostileSent += bytes.size();
    socket->write(bytes);
}

void FakeQrzServer::answerHostile(QTcpSocket* socket)
{
    switch (hostile) {
    case Hostile::None:
        return;
    case Hostile::Unavailable: {
        const QByteArray body = "<html><body><h1>Service Unavailable</h1></body></html>";
        writeHostile(socket,
                     "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/html\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        return;
    }
    case Hostile::GzipBomb: {
        if (m_bomb.isEmpty())
            m_bomb = gzipOfZeros(bombBytes);
        writeHostile(socket, "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Encoding: gzip\r\n"
                             "Content-Length: " +
                                 QByteArray::number(m_bomb.size()) + "\r\nConnection: close\r\n\r\n" +
                                 m_bomb);
        socket->disconnectFromHost();
        return;
    }
    case Hostile::EndlessChunks: {
        writeHostile(socket,
                     "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n");
        // Chunks of 64 KiB for as long as the peer reads, never the last one.
        static const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
        auto more = [this, socket] {
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < 4 * chunk.size())
                writeHostile(socket, chunk);
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
        return;
    }
    }
}

// The caller sets the defaults, HTML and status 200; a branch writes to the pointers only where it
// differs from them.
QByteArray FakeQrzServer::answer(const Request& request, QByteArray* contentType, int* status)
{
    const QString kind = kindOf(request);
    if (kind == QLatin1String("login")) {
        *contentType = "text/xml; charset=utf-8";
        return login(request);
    }
    if (kind == QLatin1String("lookup")) {
        *contentType = "text/xml; charset=utf-8";
        return lookup(request);
    }
    if (kind == QLatin1String("detail")) {
        // Dropping the 4 characters of "/db/" and decoding turns "/db/(QQ1AB)" into "(QQ1AB)", and
        // the brackets come off next. Decoding first lets encoded brackets be recognised as well.
        QString call = QUrl::fromPercentEncoding(request.path.mid(4).toLatin1());
        if (call.startsWith(QLatin1Char('(')) && call.endsWith(QLatin1Char(')')))
            call = call.mid(1, call.size() - 2);
        return detail(call);
    }
    if (kind == QLatin1String("login page"))
        return QByteArrayLiteral(
            "<html><head><title>Login</title></head><body><h1>Callsign service login</h1>"
            "<form method=\"get\" action=\"/\"><p>User <input type=\"text\" name=\"username\"></p>"
            "<p>Password <input type=\"password\" name=\"password\"></p>"
            "<p><input type=\"submit\" value=\"Sign in\"></p></form></body></html>");
    if (kind == QLatin1String("logout page"))
        return QByteArrayLiteral("<html><body><h1>You are logged out</h1></body></html>");
    if (kind == QLatin1String("map")) {
        *contentType = "image/svg+xml";
        return map(request);
    }
    *status = 404;
    return QByteArrayLiteral("<html><body>Not found</body></html>");
}

QByteArray FakeQrzServer::login(const Request& request)
{
    // With an empty user every login is refused; otherwise a request without a user name would
    // match it.
    if (request.params.value(QStringLiteral("username")) != user || user.isEmpty() ||
        request.params.value(QStringLiteral("password")) != password)
        return xmlDocument(sessionBlock({}, QStringLiteral("Username/password incorrect ")));
    // The counter goes into the hash, so successive logins get different keys, while the same
    // sequence of logins gives the same keys in every run. The hexadecimal MD5 has 32 characters.
    // Keys issued earlier stay valid.
    ++m_keysIssued;
    m_lastKey = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::number(m_keysIssued) + user.toUtf8(), QCryptographicHash::Md5)
            .toHex());
    m_validKeys.insert(m_lastKey);
    return xmlDocument(sessionBlock(m_lastKey));
}

// The key is checked before the callsign, so a refused session says nothing about whether the
// station exists.
QByteArray FakeQrzServer::lookup(const Request& request)
{
    const QString key = request.params.value(QStringLiteral("s"));
    if (rejectEveryKey || !m_validKeys.contains(key))
        return xmlDocument(sessionBlock({}, m_sessionError));
    // The call is put in upper case before the search, so stations must be filled with upper-case
    // keys.
    const QString call = request.params.value(QStringLiteral("callsign")).toUpper();
    const auto it = stations.constFind(call);
    if (it == stations.constEnd())
        return xmlDocument(sessionBlock(key, QStringLiteral("Not found: ") + call));
    const Station& s = *it;
    const QString inner = QStringLiteral("<Callsign><call>") + xmlEscape(call) + QStringLiteral("</call>") +
                          QStringLiteral("<fname>") + xmlEscape(s.fname) + QStringLiteral("</fname>") +
                          QStringLiteral("<name>") + xmlEscape(s.name) + QStringLiteral("</name>") +
                          QStringLiteral("<addr2>") + xmlEscape(s.addr2) + QStringLiteral("</addr2>") +
                          QStringLiteral("<country>") + xmlEscape(s.country) + QStringLiteral("</country>") +
                          QStringLiteral("<grid>") + xmlEscape(s.grid) + QStringLiteral("</grid>") +
                          QStringLiteral("</Callsign>\n") + sessionBlock(key);
    return xmlDocument(inner);
}

// This page needs no session key. Detail::Nothing adds no paragraph, which leaves the heading
// alone. In the grid table the caption has 11 characters, its closing tag 5 and the next opening
// tag 15, which makes the distance of 31; changing that markup moves the value.
QByteArray FakeQrzServer::detail(const QString& call)
{
    QString page = QStringLiteral("<html><head><title>") + xmlEscape(call) +
                   QStringLiteral("</title></head><body><h1>") + xmlEscape(call) + QStringLiteral("</h1>\n");
    const auto it = stations.constFind(call.toUpper());
    if (it == stations.constEnd()) {
        page += QStringLiteral("<p>produced no results</p>");
    } else if (it->detail == Detail::LoginRequired) {
        page += QStringLiteral("<p>Login is required for additional detail.</p>");
    } else if (it->detail == Detail::GridSquare) {
        // The value stands 31 characters after the "G" of the caption, as on the service's pages.
        page += QStringLiteral("<table><tr><td class=\"dh\">Country</td><td class=\"di\">") +
                xmlEscape(it->country) +
                QStringLiteral("</td></tr>\n<tr><td class=\"dh\">Grid Square</td><td class=\"di\">") +
                xmlEscape(it->detailGrid) + QStringLiteral("</td></tr></table>");
    }
    page += QStringLiteral("</body></html>\n");
    return page.toUtf8();
}

QByteArray FakeQrzServer::map(const Request& request)
{
    // A plain drawing in place of the map: the request's centre and zoom, and the red outline.
    QString center;
    QString zoom;
    // This query separates its parameters with "&", so it is split again here; request.params was
    // split at ";" and cannot be used.
    for (const QString& pair : request.query.split(QLatin1Char('&'))) {
        const QString decoded = QUrl::fromPercentEncoding(pair.toLatin1());
        if (decoded.startsWith(QLatin1String("center=")))
            center = decoded.mid(7);
        else if (decoded.startsWith(QLatin1String("zoom=")))
            zoom = decoded.mid(5);
    }
    // The zoom less 5 is held between 1 and 8, so side runs from 20 to 160. Zoom 8 gives 60: a
    // rectangle 120 wide and 60 high at 200, 165, around the middle of the drawing. A missing or
    // unreadable zoom counts as 0 and gives 20.
    const int side = 20 * qBound(1, zoom.toInt() - 5, 8);
    // Centre and zoom are filled in by one arg() call, so a "%6" inside the centre text is not
    // taken for a placeholder.
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"520\" height=\"391\">"
               "<rect width=\"520\" height=\"391\" fill=\"#e8efe0\"/>"
               "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"red\" "
               "stroke-width=\"4\"/>"
               "<text x=\"10\" y=\"24\" font-family=\"sans-serif\" font-size=\"16\">center %5, zoom %6"
               "</text></svg>")
        .arg(260 - side)
        .arg(195 - side / 2)
        .arg(2 * side)
        .arg(side)
        .arg(xmlEscape(center), xmlEscape(zoom))
        .toUtf8();
}
