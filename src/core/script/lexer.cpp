/*
 * Turns script text into a flat list of tokens for a parser, in a single forward pass. Tokenize
 * runs a short-lived TLexer whose Run loop alternates between skipping blanks and comments and
 * scanning one token, chosen by its first character. The scanning methods share a position and a
 * line counter and leave the position just behind what they consumed. The list ends with an Eof
 * token, and the first error throws with a line number. The name table serves both keyword lookup
 * and error messages.
 */
#include "core/script/lexer.h"
#include "core/script/error.h"

#include <QCoreApplication>
#include <QHash>
#include <cmath>

namespace {
// Indexed by the numeric value of TToken, so the order must match the enum exactly; a new token
// needs its entry at the same place in both. Keyword entries must be in lower case, because they
// are compared with lowered text.
const char* const tokenNames[] = {
    "end of text", "identifier", "integer", "real number",
    "string",      "+",          "-",       "*",
    "/",           ":=",         "=",       "<>",
    "<",           ">",          "<=",      ">=",
    "(",           ")",          "[",       "]",
    ",",           ";",          ":",       ".",
    "..",          "and",        "array",   "begin",
    "break",       "case",       "const",   "continue",
    "div",         "do",         "downto",  "else",
    "end",         "except",     "exit",    "finally",
    "for",         "function",   "if",      "implementation",
    "interface",   "mod",        "not",     "of",
    "or",          "procedure",  "program", "raise",
    "repeat",      "shl",        "shr",     "then",
    "to",          "try",        "unit",    "until",
    "uses",        "var",        "while",   "xor",
};

// Built once, on first use, from the And to Xor range of the name table. A keyword placed outside
// that range would be read as an identifier.
const QHash<QString, TToken>& keywords()
{
    static const QHash<QString, TToken> table = [] {
        QHash<QString, TToken> t;
        for (int k = int(TToken::And); k <= int(TToken::Xor); ++k)
            t.insert(QLatin1String(tokenNames[k]), TToken(k));
        return t;
    }();
    return table;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("TScriptLexer", text);
}

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// ASCII digits only, unlike QChar::isDigit, so digits of other scripts never start a number.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Returns -1 for anything that is not a hex digit. That includes the null character at() gives
// past the end, which is what stops the digit loops.
int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - '0';
    const char16_t l = c.toLower().unicode();
    return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

// Keeps only a reference to the text, so the text must outlive the lexer.
class TLexer
{
public:
    explicit TLexer(const QString& text) : FText(text) {}

    std::vector<TLexeme> Run()
    {
        std::vector<TLexeme> tokens;
        for (;;) {
            skipBlanks();
            TLexeme token;
            // Taken after the blanks are skipped, so it is the line the token starts on. At the
            // end of the text the untouched token is pushed as it is, its default Kind being Eof.
            token.Line = FLine;
            if (FPos >= FText.size()) {
                tokens.push_back(token);
                return tokens;
            }
            scan(token);
            tokens.push_back(std::move(token));
        }
    }

private:
    // Reading past the end gives a null character, so the scanners can look ahead without checking
    // bounds.
    QChar at(qsizetype offset = 0) const
    {
        return FPos + offset < FText.size() ? FText[FPos + offset] : QChar();
    }

    [[noreturn]] void error(const QString& message) const
    {
        throw EScriptError(TScriptErrorCode::Syntax, message, FLine);
    }

    // The step to use wherever a newline may be passed, as it keeps FLine right. Code that moves
    // FPos directly does so only over characters that are not newlines.
    void advance()
    {
        if (FText[FPos] == QLatin1Char('\n'))
            ++FLine;
        ++FPos;
    }

    // Skips blanks and the three comment forms: { }, (* *) and //.
    void skipBlanks()
    {
        for (;;) {
            if (FPos >= FText.size())
                return;
            const QChar c = at();
            if (c.isSpace()) {
                advance();
            } else if (c == QLatin1Char('{')) {
                skipUntil(QStringLiteral("}"));
            } else if (c == QLatin1Char('(') && at(1) == QLatin1Char('*')) {
                skipUntil(QStringLiteral("*)"));
            } else if (c == QLatin1Char('/') && at(1) == QLatin1Char('/')) {
                // Stops in front of the newline, which the next round skips as a blank and so
                // counts.
                while (FPos < FText.size() && at() != QLatin1Char('\n'))
                    ++FPos;
            } else {
                return;
            }
        }
    }

    void skipUntil(const QString& close)
    {
        // Nothing has been consumed when the error is thrown, so it names the line where the
        // comment opens. The first closing mark ends the comment; comments do not nest.
        const int line = FLine;
        const qsizetype end = FText.indexOf(close, FPos + 1);
        if (end < 0)
            throw EScriptError(TScriptErrorCode::Syntax, tr("Unterminated comment"), line);
        while (FPos < end + close.size())
            advance();
    }

    // Expects a character that is neither blank nor the start of a comment, which Run ensures by
    // calling skipBlanks first.
    void scan(TLexeme& token)
    {
        const QChar c = at();
        if (isIdentStart(c)) {
            const qsizetype start = FPos;
            while (FPos < FText.size() && isIdentChar(at()))
                ++FPos;
            token.Spelling = FText.mid(start, FPos - start);
            token.Text = token.Spelling.toLower();
            // The lookup uses the lowered text, so BEGIN and begin are the same keyword. Any word
            // not in the table is an identifier.
            token.Kind = keywords().value(token.Text, TToken::Identifier);
        } else if (isDigit(c)) {
            scanNumber(token);
        } else if (c == QLatin1Char('$')) {
            scanHex(token);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            scanString(token);
        } else {
            scanSymbol(token);
        }
    }

    // digits [ '.' digits ] [ ('e'|'E') ['+'|'-'] digits ]
    void scanNumber(TLexeme& token)
    {
        const qsizetype start = FPos;
        while (isDigit(at()))
            ++FPos;
        bool real = false;
        // The point belongs to the number only with a digit behind it, so 1..5 is read as 1, '..'
        // and 5.
        if (at() == QLatin1Char('.') && isDigit(at(1))) {
            real = true;
            ++FPos;
            while (isDigit(at()))
                ++FPos;
        }
        // The exponent needs at least one digit. Without it the number ends before the letter, and
        // 1e is read as 1 followed by the identifier e.
        if ((at() == QLatin1Char('e') || at() == QLatin1Char('E')) &&
            (isDigit(at(1)) ||
             ((at(1) == QLatin1Char('+') || at(1) == QLatin1Char('-')) && isDigit(at(2))))) {
            real = true;
            // Skips the letter together with the sign or first digit behind it; the loop takes the
            // rest.
            FPos += 2;
            while (isDigit(at()))
                ++FPos;
        }
        const QString text = FText.mid(start, FPos - start);
        bool ok = false;
        if (!real) {
            token.Integer = text.toLongLong(&ok);
            token.Kind = TToken::Integer;
        }
        // ok is still false for a real and also after a failed integer conversion, so
        // 9223372036854775808 becomes a Real instead of an error.
        if (!ok) { // reals, and integers too large for 64 bits
            token.Real = text.toDouble(&ok);
            token.Kind = TToken::Real;
            if (!ok || !std::isfinite(token.Real))
                error(tr("Number out of range: %1").arg(text));
        }
    }

    // '$' hexdigits; up to eight digits are a 32-bit integer, so $FFFFFFFF is -1.
    void scanHex(TLexeme& token)
    {
        ++FPos;
        quint64 value = 0;
        int digits = 0;
        for (int h; (h = hexValue(at())) >= 0; ++FPos, ++digits) {
            // Sixteen digits fill 64 bits; this stops a further one from shifting the top bits
            // out.
            if (digits == 16)
                error(tr("Number out of range"));
            value = value << 4 | quint64(h);
        }
        if (digits == 0)
            error(tr("Hexadecimal digit expected"));
        token.Kind = TToken::Integer;
        // The detour over qint32 extends the sign: $7FFFFFFF is 2147483647, $80000000 is
        // -2147483648, while $100000000 needs more than 32 bits and stays 4294967296.
        token.Integer = value <= 0xFFFFFFFFULL ? qint64(qint32(quint32(value))) : qint64(value);
    }

    // string := { quoted | '#' number }, the parts written without blanks between them
    void scanString(TLexeme& token)
    {
        token.Kind = TToken::String;
        // Each round adds one part to the same token, so 'a'#13#10'b' is a single string of four
        // characters.
        for (;;) {
            if (at() == QLatin1Char('\'')) {
                ++FPos;
                for (;;) {
                    if (FPos >= FText.size() || at() == QLatin1Char('\n'))
                        error(tr("Unterminated string"));
                    if (at() == QLatin1Char('\'')) {
                        // A doubled quote stands for one: the first is skipped and the second
                        // appended, so 'it''s' gives it's. A single quote ends the part.
                        if (at(1) != QLatin1Char('\''))
                            break;
                        ++FPos;
                    }
                    token.Text += at();
                    ++FPos;
                }
                ++FPos;
            } else if (at() == QLatin1Char('#')) {
                ++FPos;
                token.Text += QChar(char16_t(charCode()));
            } else {
                return;
            }
        }
    }

    // Called with FPos just behind the '#'. Both loops stop once the code exceeds 0xFFFF, which
    // keeps it from overflowing and leaves the range test to report it.
    int charCode()
    {
        qint64 code = 0;
        int digits = 0;
        if (at() == QLatin1Char('$')) {
            ++FPos;
            for (int h; (h = hexValue(at())) >= 0 && code <= 0xFFFF; ++FPos, ++digits)
                code = code * 16 + h;
        } else {
            for (; isDigit(at()) && code <= 0xFFFF; ++FPos, ++digits)
                code = code * 10 + (at().unicode() - '0');
        }
        if (digits == 0 || code > 0xFFFF)
            error(tr("Invalid character code"));
        return int(code);
    }

    void scanSymbol(TLexeme& token)
    {
        static const struct
        {
            const char* text;
            TToken kind;
        } symbols[] = {
            {":=", TToken::Assign},       {"<>", TToken::NotEqual}, {"<=", TToken::LessEqual},
            {">=", TToken::GreaterEqual}, {"..", TToken::DotDot},   {"+", TToken::Plus},
            {"-", TToken::Minus},         {"*", TToken::Star},      {"/", TToken::Slash},
            {"=", TToken::Equal},         {"<", TToken::Less},      {">", TToken::Greater},
            {"(", TToken::LParen},        {")", TToken::RParen},    {"[", TToken::LBracket},
            {"]", TToken::RBracket},      {",", TToken::Comma},     {";", TToken::Semicolon},
            {":", TToken::Colon},         {".", TToken::Dot},
        };
        // The first match wins, so the two-character symbols must stay ahead of their
        // one-character beginnings; otherwise := would be read as ':' and '='.
        for (const auto& s : symbols) {
            const QLatin1String text(s.text);
            if (QStringView(FText).mid(FPos).startsWith(text)) {
                token.Kind = s.kind;
                FPos += text.size();
                return;
            }
        }
        error(tr("Unexpected character '%1'").arg(at()));
    }

    const QString& FText;
    qsizetype FPos = 0;
    int FLine = 1;
};
} // namespace

std::vector<TLexeme> Tokenize(const QString& text)
{
    return TLexer(text).Run();
}

QString TokenName(TToken kind)
{
    // Relies on the first five kinds being descriptions, which are translated. Symbols and
    // keywords are script text and are quoted unchanged.
    if (kind <= TToken::String)
        return QCoreApplication::translate("TScriptLexer", tokenNames[int(kind)]);
    return QLatin1Char('\'') + QLatin1String(tokenNames[int(kind)]) + QLatin1Char('\'');
}
