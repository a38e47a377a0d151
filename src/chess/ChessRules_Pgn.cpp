// Rules engine: SAN writing and reading, PGN writing and reading, and the PGN tags.
#include <cctype>

#include "chess/ChessRules.h"

namespace {

// Relies on the string of each piece type beginning with its SAN letter; InferPieceType maps the
// letter back through a lower-case lookup.
char UpperLetter(PieceTypes type) {
    return static_cast<char>(std::toupper(ChessRules::PieceTypeStrings[static_cast<int>(type)][0]));
}

bool IsFileLetter(char c) {
    return c >= 'a' && c <= 'h';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// load_pgn undoes this. Without the backslash, a quote inside the value would end the tag early
// when it is read back: a"b is written as a\"b.
std::string EscapeTagValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

void ChessRules::set_header(const std::string& key, const std::string& value) {
    std::lock_guard lock(monitor);
    // `header` keeps the tags in the order they were added, and headerIndex maps a key to its
    // place there. The size is read before the append, so it is the index the new entry will get.
    // A key already present keeps its place.
    const auto [it, added] = headerIndex.try_emplace(key, header.size());
    if (added) {
        header.emplace_back(key, value);
    } else {
        header[it->second].second = value;
    }
}

void ChessRules::remove_header(const std::string& key) {
    const auto it = headerIndex.find(key);
    if (it == headerIndex.end()) return;
    const size_t removed = it->second;
    headerIndex.erase(it);
    header.erase(header.begin() + static_cast<std::ptrdiff_t>(removed));
    // Erasing closes the gap in `header`, so later positions drop by one: removing index 1 of
    // three turns 2 into 1.
    for (auto& [name, index] : headerIndex) {
        if (index > removed) --index;
    }
}

// Works on a copy. A missing SAN is worked out from the current board, so such a move must be
// passed in before it is played.
Move ChessRules::make_pretty(const Move& ugly_move) {
    std::lock_guard lock(monitor);
    Move move = ugly_move;
    move.toPretty = algebraic(move.to);
    move.fromPretty = algebraic(move.from);
    if (!move.san) move.san = move_to_san(move);
    return move;
}

std::string ChessRules::get_disambiguator(const Move& move, const std::vector<Move>& legalMoves) const {
    int others = 0;
    int sameRank = 0;
    int sameFile = 0;
    for (const Move& m : legalMoves) {
        if (m.to != move.to || m.type != move.type || m.from == move.from) continue;
        ++others;
        if (rank(m.from) == rank(move.from)) ++sameRank;
        if (file(m.from) == file(move.from)) ++sameFile;
    }
    if (others == 0) return "";
    const std::string label = algebraic(move.from);
    if (sameRank > 0 && sameFile > 0) return label;
    // The file letter is the first choice, the rank digit serves when a rival shares the file, and
    // the whole square when rivals share both. Rooks on a1 and a5 that can both reach a3 give "1"
    // for the first.
    if (sameFile > 0) return label.substr(1, 1);
    return label.substr(0, 1);
}

// The SAN without its check or mate sign; `legalMoves` holds at least the legal moves of
// pieces of the moving type.
std::string ChessRules::san_without_suffix(const Move& move, const std::vector<Move>& legalMoves) const {
    if (move.flags & BITS::KSIDE_CASTLE) return "O-O";
    if (move.flags & BITS::QSIDE_CASTLE) return "O-O-O";
    std::string san;
    if (move.type != PieceTypes::PAWN) {
        san += UpperLetter(move.type);
        san += get_disambiguator(move, legalMoves);
    }
    if (move.flags & (BITS::CAPTURE | BITS::EP_CAPTURE)) {
        // A pawn capture names its starting file even when no other pawn could take, as in "exd5".
        if (move.type == PieceTypes::PAWN) san += algebraic(move.from)[0];
        san += 'x';
    }
    san += algebraic(move.to);
    if (move.flags & BITS::PROMOTION) {
        san += '=';
        san += UpperLetter(move.promotion);
    }
    return san;
}

std::string ChessRules::move_to_san(const Move& move) {
    std::lock_guard lock(monitor);
    std::vector<Move> legalMoves;
    // Must come before the move is played, since disambiguation concerns the position it is played
    // from.
    generate_into(legalMoves, -1, std::nullopt, true);
    std::string san = san_without_suffix(move, legalMoves);
    // The probe may carry a promotion still to be chosen, which make_move itself refuses.
    make_move_unchecked(move, false);
    // After the move `turn` is the opponent, so this tests the opponent's king. Replies are
    // generated just when it is attacked, to tell check from mate.
    if (king_attacked(turn)) san += has_legal_move() ? '+' : '#';
    undo_move();
    return san;
}

// Both the text being read and the SAN generated for comparison pass through here, so "e8=Q+!?"
// and "e8Q" compare equal.
std::string ChessRules::stripped_san(const std::string& san) {
    std::string s;
    s.reserve(san.size());
    for (char c : san) {
        if (c != '=') s += c;
    }
    // A trailing check or mate sign with any ?/! marks after it.
    size_t end = s.size();
    while (end > 0 && (s[end - 1] == '?' || s[end - 1] == '!')) --end;
    if (end > 0 && (s[end - 1] == '+' || s[end - 1] == '#')) {
        --end;
        s.resize(end);
    } else {
        s.resize(end);
    }
    return s;
}

// An empty result means the type is unknown, and move_from_san then generates moves of all types.
std::optional<PieceTypes> ChessRules::InferPieceType(const std::string& san) {
    if (san.empty()) return std::nullopt;
    const char c = san[0];
    // Letter case decides here: "bxc3" starts with a file letter and is a pawn move, while "Bxc3"
    // goes on to the piece lookup.
    if (IsFileLetter(c)) {
        // Two squares, as in "e2e4", say nothing about the piece.
        for (size_t i = 0; i + 1 < san.size(); ++i) {
            if (!IsFileLetter(san[i]) || !IsDigit(san[i + 1])) continue;
            for (size_t j = i + 2; j + 1 < san.size(); ++j) {
                if (IsFileLetter(san[j]) && IsDigit(san[j + 1])) return std::nullopt;
            }
            break;
        }
        return PieceTypes::PAWN;
    }
    if (c == 'o' || c == 'O') return PieceTypes::KING;
    const auto it = String2PieceTypes.find(std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c)))));
    if (it != String2PieceTypes.end()) return it->second;
    return std::nullopt;
}

std::optional<Move> ChessRules::move_from_san(const std::string& sanMove) {
    std::lock_guard lock(monitor);
    const std::string san = stripped_san(sanMove);
    const std::optional<PieceTypes> type = InferPieceType(san);
    std::vector<Move> candidates;
    // Narrowing the list to one type does not upset disambiguation, which compares pieces of the
    // moving type alone.
    generate_into(candidates, -1, type, true);
    // Comparing without the check sign needs no probe move per candidate.
    for (const Move& candidate : candidates) {
        if (stripped_san(san_without_suffix(candidate, candidates)) == san) return make_pretty(candidate);
    }
    return std::nullopt;
}

// Takes the game back to its first position and replays it, because each SAN depends on the board
// before its move. The lock is held for the whole run, so that other callers that lock do not meet
// a half-rewound game.
std::string ChessRules::pgn(const std::string& newline, int max_width, bool getHeader) {
    std::lock_guard lock(monitor);
    std::string result;
    if (getHeader) {
        for (const auto& [key, value] : header) {
            result += "[" + key + " \"" + EscapeTagValue(value) + "\"]" + newline;
        }
        if (!header.empty() && !history.empty()) result += newline;
    }

    std::vector<Move> reversed;
    while (auto m = undo_move()) reversed.push_back(std::move(*m));

    std::vector<std::string> moves;
    std::string current;
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) {
        const Move& move = *it;
        // A game that starts with Black to move opens like "12. ... Nf6"; load_pgn skips the
        // number and the dots as separate tokens.
        if (history.empty() && move.color == BLACK) {
            current = std::to_string(move_number) + ". ...";
        } else if (move.color == WHITE) {
            // A unit is a move number with its moves, such as "1. e4 e5", and is finished when
            // White's next move arrives. Line breaks fall between units.
            if (!current.empty()) moves.push_back(current);
            current = std::to_string(move_number) + ".";
        }
        current += " " + move_to_san(move);
        make_move_unchecked(move, true);
    }
    if (!current.empty()) moves.push_back(current);
    for (const auto& [key, value] : header) {
        // Only a result the reader knows ends the move text; any other value stays a tag, so
        // the text written here always reads back.
        if (key == "Result" && (value == "1-0" || value == "0-1" || value == "1/2-1/2" || value == "*"))
            moves.push_back(value);
    }

    if (max_width == 0) {
        for (size_t i = 0; i < moves.size(); ++i) {
            if (i > 0) result += ' ';
            result += moves[i];
        }
        return result;
    }
    size_t lineLength = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (i > 0) {
            // A unit longer than max_width is still written whole, on a line of its own.
            if (lineLength + moves[i].size() > static_cast<size_t>(max_width)) {
                result += newline;
                lineLength = 0;
            } else {
                result += ' ';
                ++lineLength;
            }
        }
        result += moves[i];
        lineLength += moves[i].size();
    }
    return result;
}

// Missing or empty text succeeds and leaves the default position. A parse error also goes back to
// that position, so no partly read game stays behind; the return value tells the two apart.
bool ChessRules::load_pgn(const std::optional<std::string>& pgnText) {
    std::lock_guard lock(monitor);
    load(DEFAULT_FEN, false);
    if (!pgnText || pgnText->empty()) return true;
    const std::string& s = *pgnText;
    const size_t n = s.size();
    size_t pos = 0;

    auto fail = [&]() {
        load(DEFAULT_FEN, false);
        return false;
    };
    auto skipBlanks = [&]() {
        while (pos < n && IsBlank(s[pos])) ++pos;
    };
    // A brace comment or a rest-of-line comment at `pos`; false when a brace is never closed.
    auto skipComment = [&]() {
        if (s[pos] == '{') {
            const size_t close = s.find('}', pos + 1);
            if (close == std::string::npos) return false;
            pos = close + 1;
        } else {
            const size_t eol = s.find('\n', pos + 1);
            pos = eol == std::string::npos ? n : eol + 1;
        }
        return true;
    };
    auto atLineStart = [&]() { return pos == 0 || s[pos - 1] == '\n' || s[pos - 1] == '\r'; };

    // Tag pairs: [Key "value"], with \" and \\ escapes in the value.
    for (;;) {
        skipBlanks();
        if (pos >= n) break;
        if (s[pos] == ';' || (s[pos] == '%' && atLineStart())) {
            skipComment();
            continue;
        }
        if (s[pos] == '{') {
            if (!skipComment()) return fail();
            continue;
        }
        if (s[pos] != '[') break;
        ++pos;
        skipBlanks();
        const size_t keyStart = pos;
        while (pos < n && !IsBlank(s[pos]) && s[pos] != '"' && s[pos] != ']') ++pos;
        const std::string key = s.substr(keyStart, pos - keyStart);
        skipBlanks();
        if (key.empty() || pos >= n || s[pos] != '"') return fail();
        ++pos;
        std::string value;
        bool closed = false;
        while (pos < n) {
            const char c = s[pos++];
            if (c == '\\' && pos < n) {
                // The character after a backslash is taken literally, so \" does not close the
                // value.
                value += s[pos++];
            } else if (c == '"') {
                closed = true;
                break;
            } else {
                value += c;
            }
        }
        skipBlanks();
        if (!closed || pos >= n || s[pos] != ']') return fail();
        ++pos;
        // The key matches in any letter case. The position is set up here, before the move text,
        // because the moves are read against it. A value that load refuses makes the whole text
        // fail.
        if (key.size() == 3 && std::toupper(static_cast<unsigned char>(key[0])) == 'F' &&
            std::toupper(static_cast<unsigned char>(key[1])) == 'E' &&
            std::toupper(static_cast<unsigned char>(key[2])) == 'N') {
            if (!load(value, true)) return fail();
        }
        set_header(key, value);
    }

    // Move text. Comments, annotations and variations are skipped; a result ends the game.
    for (;;) {
        skipBlanks();
        if (pos >= n) return true;
        const char c = s[pos];
        if (c == '{' || c == ';' || (c == '%' && atLineStart())) {
            if (!skipComment()) return fail();
            continue;
        }
        if (c == '(') {
            int depth = 0;
            while (pos < n) {
                const char v = s[pos];
                if (v == '{' || v == ';') {
                    // A comment is skipped as a whole so that a bracket inside it does not change
                    // the depth. Nested variations like "(a (b) c)" take the depth through 1, 2, 1
                    // and 0.
                    if (!skipComment()) return fail();
                    continue;
                }
                ++pos;
                if (v == '(') ++depth;
                if (v == ')' && --depth == 0) break;
            }
            if (depth != 0) return fail();
            continue;
        }
        if (c == '$') {
            ++pos;
            while (pos < n && IsDigit(s[pos])) ++pos;
            continue;
        }
        // The next game of a file with several.
        if (c == '[') return true;

        const size_t start = pos;
        while (pos < n && !IsBlank(s[pos]) && std::string_view("{}();[]$").find(s[pos]) == std::string_view::npos) {
            ++pos;
        }
        std::string token = s.substr(start, pos - start);
        // Nothing was consumed, so the character is a stray closing bracket or brace; going on
        // would loop at the same place for ever.
        if (token.empty()) return fail();
        // Tested before move numbers, because "1-0" starts with a digit and would be rejected
        // there.
        if (token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*") return true;

        // A move number ("12.", "12..." or "12...Nf6"); what follows the dots is a move.
        if (IsDigit(token[0])) {
            size_t i = 0;
            while (i < token.size() && IsDigit(token[i])) ++i;
            if (i == token.size() || token[i] != '.') return fail();
            while (i < token.size() && token[i] == '.') ++i;
            // "12...Nf6" leaves "Nf6" to be read as a move, while "12." leaves nothing and the
            // next token follows.
            token = token.substr(i);
            if (token.empty()) continue;
        }
        if (token.find_first_not_of(".") == std::string::npos) continue;
        if (token.find_first_not_of("!?") == std::string::npos) continue;
        // The token is matched against the legal moves of the position reached so far, which is
        // why the move can be played unchecked below.
        const std::optional<Move> move = move_from_san(token);
        if (!move) return fail();
        make_move_unchecked(*move, true);
    }
}
