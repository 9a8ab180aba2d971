/*
 * Holds the two errors a build can raise. EMathError records which arithmetic fault occurred.
 * EConvertError records a text that would not read as a number and keeps the message as a QString
 * for display.
 */
#pragma once

#include <QString>
#include <stdexcept>

// The arithmetic fault: division by zero, an invalid operation, or a result out of range.
class EMathError : public std::runtime_error {
public:
    enum class Kind { ZeroDivide, InvalidOp, Overflow };
    EMathError(Kind kind, const char* message)
        : std::runtime_error(message)
        , m_kind(kind) {}
    Kind kind() const { return m_kind; }

    // Each factory fixes both the kind and its message text, so callers can branch on kind()
    // rather than on what().
    static EMathError zeroDivide() { return {Kind::ZeroDivide, "Floating point division by zero"}; }
    static EMathError invalidOp() { return {Kind::InvalidOp, "Invalid floating point operation"}; }
    static EMathError overflow() { return {Kind::Overflow, "Floating point overflow"}; }

private:
    Kind m_kind;
};

// A text that is not a valid number.
class EConvertError : public std::runtime_error {
public:
    // The message is stored twice: converted for std::runtime_error's what(), and unchanged as a
    // QString for message().
    explicit EConvertError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    QString message() const { return m_message; }

    // The offending text is quoted inside the message, so an empty input shows as ''.
    static EConvertError notInteger(const QString& text) {
        return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    static EConvertError notFloat(const QString& text) {
        return EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }

private:
    QString m_message;
};
