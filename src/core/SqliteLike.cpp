#include "core/SqliteLike.h"

#include <QChar>
#include <sqlite3.h>

#include <cstring>
#include <vector>

// Every search of the program has a wild card in front ("%text%"), so no "like" of it could be
// answered from an index in any case: replacing the engine's own "like" (which turns off its
// index use for texts without a leading wild card) costs no index.

namespace {

// The same "no character" marker for both sides never matches a letter.
constexpr char32_t kInvalidByte = 0xDC00;

char32_t fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

// One character of UTF-8 at `p` (before `end`); a byte that starts no character is one character
// of its own that matches nothing but itself, as the engine reads it.
char32_t readUtf8(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        c = lead & 0x07;
    } else {
        return kInvalidByte + lead;
    }
    const unsigned char* q = p;
    for (int i = 0; i < more; ++i, ++q) {
        if (q == end || (*q & 0xC0) != 0x80)
            return kInvalidByte + lead;
        c = (c << 6) | (*q & 0x3F);
    }
    p = q;
    return c;
}

// A pattern read once: each element a character to match (folded), one of any ("_") or any run
// ("%"). Escaped wild cards are characters.
struct Pattern {
    enum : char32_t { AnyRun = 0xFFFFFFFF, AnyOne = 0xFFFFFFFE };
    std::vector<char32_t> items;
    char32_t escape = 0; // 0: none
    bool valid = true;   // false when the pattern ends in its escape character: it matches nothing
    std::vector<unsigned char> source;
};

void compile(Pattern& pat, const unsigned char* text, int bytes, char32_t escape)
{
    pat.items.clear();
    pat.escape = escape;
    pat.valid = true;
    pat.source.assign(text, text + bytes);
    const unsigned char* p = text;
    const unsigned char* end = text + bytes;
    while (p < end) {
        char32_t c = readUtf8(p, end);
        if (escape != 0 && c == escape) {
            if (p == end) {
                pat.valid = false;
                return;
            }
            pat.items.push_back(fold(readUtf8(p, end)));
        } else if (c == '%') {
            if (pat.items.empty() || pat.items.back() != Pattern::AnyRun)
                pat.items.push_back(Pattern::AnyRun);
        } else if (c == '_') {
            pat.items.push_back(Pattern::AnyOne);
        } else {
            pat.items.push_back(fold(c));
        }
    }
}

// Wild-card matching that goes back only to the last "%": linear for the usual "%text%".
bool matches(const std::vector<char32_t>& pat, const std::vector<char32_t>& text)
{
    size_t p = 0, t = 0;
    size_t runP = SIZE_MAX, runT = 0;
    const size_t pn = pat.size(), tn = text.size();
    while (t < tn) {
        if (p < pn) {
            const char32_t c = pat[p];
            if (c == Pattern::AnyRun) {
                runP = ++p;
                runT = t;
                continue;
            }
            if (c == Pattern::AnyOne || c == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (runP == SIZE_MAX)
            return false;
        p = runP;
        t = ++runT;
    }
    while (p < pn && pat[p] == Pattern::AnyRun)
        ++p;
    return p == pn;
}

void deletePattern(void* p)
{
    delete static_cast<Pattern*>(p);
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const unsigned char* patternText = sqlite3_value_text(argv[0]);
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    const unsigned char* text = sqlite3_value_text(argv[1]);
    const int textBytes = sqlite3_value_bytes(argv[1]);
    if (!patternText || !text)
        return; // NULL, as the engine's own
    sqlite3* db = sqlite3_context_db_handle(context);
    if (patternBytes > sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const unsigned char* e = sqlite3_value_text(argv[2]);
        if (!e)
            return;
        const unsigned char* end = e + sqlite3_value_bytes(argv[2]);
        const unsigned char* q = e;
        escape = q < end ? readUtf8(q, end) : 0;
        if (e == end || q != end) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }

    // A pattern that stays the same from row to row is read once per statement.
    Pattern* pat = static_cast<Pattern*>(sqlite3_get_auxdata(context, 0));
    const bool same = pat && pat->escape == escape && pat->source.size() == size_t(patternBytes) &&
                      std::memcmp(pat->source.data(), patternText, size_t(patternBytes)) == 0;
    Pattern* fresh = nullptr;
    if (!same) {
        fresh = new Pattern;
        compile(*fresh, patternText, patternBytes, escape);
        pat = fresh;
    }

    bool result = false;
    if (pat->valid) {
        thread_local std::vector<char32_t> folded;
        folded.clear();
        const unsigned char* p = text;
        const unsigned char* end = text + textBytes;
        while (p < end)
            folded.push_back(fold(readUtf8(p, end)));
        result = matches(pat->items, folded);
    }
    sqlite3_result_int(context, result ? 1 : 0);
    // Handed over last: the engine may free it at once (when it keeps nothing for this call).
    if (fresh)
        sqlite3_set_auxdata(context, 0, fresh, deletePattern);
}

} // namespace

namespace SqliteLike {

bool install(sqlite3* h)
{
    if (!h)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function(h, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(h, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK;
}

} // namespace SqliteLike
