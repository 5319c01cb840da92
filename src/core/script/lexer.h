#pragma once
#include <QString>
#include <vector>

// Token kinds. Keywords follow the identifiers so that a range test tells them apart.
enum class TToken : quint8
{
    Eof,
    Identifier,
    Integer,
    Real,
    String,
    // symbols
    Plus,
    Minus,
    Star,
    Slash,
    Assign,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Semicolon,
    Colon,
    Dot,
    DotDot,
    // keywords
    And,
    Array,
    Begin,
    Break,
    Case,
    Const,
    Continue,
    Div,
    Do,
    Downto,
    Else,
    End,
    Except,
    Exit,
    Finally,
    For,
    Function,
    If,
    Implementation,
    Interface,
    Mod,
    Not,
    Of,
    Or,
    Procedure,
    Program,
    Raise,
    Repeat,
    Shl,
    Shr,
    Then,
    To,
    Try,
    Unit,
    Until,
    Uses,
    Var,
    While,
    Xor,
};

struct TLexeme
{
    TToken Kind = TToken::Eof;
    int Line = 1;
    QString Text;       // identifiers in lower case, strings with their quotes resolved
    QString Spelling;   // identifiers as written, for messages
    qint64 Integer = 0; // Integer tokens
    double Real = 0;    // Real tokens
};

// Splits a script into tokens, case-insensitively. Throws EScriptError (Syntax) on a character
// that belongs to no token, an unterminated string or comment, or a number out of range.
std::vector<TLexeme> Tokenize(const QString& text);

// How a token is named in an error message: "';'", "'end'", "identifier", "end of text".
QString TokenName(TToken kind);
