// The hand-over of records between the import's reading thread and the thread that stores them.
#include "support/TestMain.h"

#include "adif/AdifReader.h"
#include "adif/RecordQueue.h"

#include <QTest>

#include <atomic>
#include <thread>

namespace {

using Queue = RecordQueue<AdifRecord>;

Queue::Piece pieceOf(int first, int count)
{
    Queue::Piece piece;
    for (int i = first; i < first + count; ++i) {
        AdifRecord r;
        r.line = i;
        piece.push_back(std::move(r));
    }
    return piece;
}

} // namespace

class TestRecordQueue : public QObject {
    Q_OBJECT
private slots:
    // Every record arrives once and in the file's order, however far the reader runs ahead.
    void recordsArriveInOrder()
    {
        Queue queue(2);
        std::thread reader([&] {
            for (int p = 0; p < 200; ++p)
                QVERIFY(queue.push(pieceOf(p * 7, 7)));
            queue.finish();
        });
        int expected = 0;
        Queue::Piece piece;
        while (queue.pop(&piece))
            for (const AdifRecord& r : piece)
                QCOMPARE(r.line, expected++);
        reader.join();
        QCOMPARE(expected, 1400);
    }

    // A store that stops early (a logbook error) releases a reader waiting for room, which then ends
    // instead of waiting for ever; nothing is handed after the stop.
    void stopReleasesAWaitingReader()
    {
        Queue queue(1);
        std::atomic<int> pushed = 0;
        std::atomic<bool> refused = false;
        std::thread reader([&] {
            for (int p = 0; p < 100 && !refused; ++p) {
                if (queue.push(pieceOf(p, 1)))
                    ++pushed;
                else
                    refused = true;
            }
            queue.finish();
        });
        Queue::Piece piece;
        QVERIFY(queue.pop(&piece));
        QTRY_VERIFY(pushed >= 2); // the queue is full again and the reader waits
        queue.stop();
        reader.join();
        QVERIFY(refused);
        QVERIFY(queue.stopped());
        QVERIFY(!queue.pop(&piece));
    }
};
ORVALOG_TEST(TestRecordQueue)

#include "tst_RecordQueue.moc"
