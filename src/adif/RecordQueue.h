#pragma once
// Records handed from the thread that reads a file to the thread that stores them, a piece at a time.
// A record is whatever the reading side makes of the file's records (read, checked, its values made).
//
// The queue holds a few pieces at most: a reader ahead of the store waits, so the memory stays the
// same whatever the file's size. Either side may end the exchange: the reader when the file is read
// (finish), the store when it stops early (stop), which releases a reader waiting for room.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

template <typename Record> class RecordQueue {
public:
    using Piece = std::vector<Record>;

    explicit RecordQueue(std::size_t maxPieces = 4) : m_maxPieces(maxPieces) {}

    /// The reader's side: waits for room; false (the piece dropped) once the store has stopped.
    bool push(Piece&& piece)
    {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [&] { return m_pieces.size() < m_maxPieces || m_stopped; });
        if (m_stopped)
            return false;
        m_pieces.push_back(std::move(piece));
        m_ready.notify_one();
        return true;
    }
    /// The reader has handed everything it will.
    void finish()
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_ready.notify_all();
    }
    /// The store's side: the next piece, waiting for it; false when the reader finished and every
    /// piece was taken.
    bool pop(Piece* piece)
    {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return !m_pieces.empty() || m_finished; });
        if (m_pieces.empty())
            return false;
        *piece = std::move(m_pieces.front());
        m_pieces.pop_front();
        m_room.notify_one();
        return true;
    }
    /// The store takes nothing more: the reader stops at its next push.
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_pieces.clear();
        m_room.notify_all();
    }
    bool stopped() const
    {
        std::lock_guard lock(m_mutex);
        return m_stopped;
    }

private:
    const std::size_t m_maxPieces;
    mutable std::mutex m_mutex;
    std::condition_variable m_room;  // a piece was taken, or the store stopped
    std::condition_variable m_ready; // a piece was added, or the reader finished
    std::deque<Piece> m_pieces;
    bool m_finished = false;
    bool m_stopped = false;
};
