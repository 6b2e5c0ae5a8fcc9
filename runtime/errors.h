// The error family of the core. Code that expects a failure catches
// Exception; any other type passes on.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace rtl {

class Exception : public std::exception
{
public:
    explicit Exception(std::string message)
        : Message(std::move(message))
    { }
    const char *what() const noexcept override { return Message.c_str(); }
    const std::string &message() const noexcept { return Message; }

private:
    std::string Message;
};

// A text that is not a number.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

class EMathError : public Exception
{
public:
    using Exception::Exception;
};

// The three floating-point faults that raise an error, as a value: what a
// caller carries when the error is to be raised later, or only reported.
enum class MathFault { InvalidOp, ZeroDivide, Overflow };

constexpr const char *MessageOf(MathFault fault)
{
    switch (fault) {
    case MathFault::InvalidOp:
        return "Invalid floating point operation";
    case MathFault::ZeroDivide:
        return "Floating point division by zero";
    case MathFault::Overflow:
        break;
    }
    return "Floating point overflow";
}

class EInvalidOp : public EMathError
{
public:
    EInvalidOp()
        : EMathError(MessageOf(MathFault::InvalidOp))
    { }
};

class EZeroDivide : public EMathError
{
public:
    EZeroDivide()
        : EMathError(MessageOf(MathFault::ZeroDivide))
    { }
};

class EOverflow : public EMathError
{
public:
    EOverflow()
        : EMathError(MessageOf(MathFault::Overflow))
    { }
};

// The error of a fault.
[[noreturn]] inline void Raise(MathFault fault)
{
    switch (fault) {
    case MathFault::InvalidOp:
        throw EInvalidOp();
    case MathFault::ZeroDivide:
        throw EZeroDivide();
    case MathFault::Overflow:
        break;
    }
    throw EOverflow();
}

// What the error report shows for a message: a full stop appended when the
// message is not empty and its last character sorts after the full stop.
//   "Floating point overflow" -> "Floating point overflow."
//   "Done!", "(x)", "" -> unchanged;  "Why?", "x1" -> "Why?.", "x1."
// Bytes compare unsigned, so a message ending in a non-ASCII character (in
// UTF-8) gets one too, as it would in the window's own text.
inline std::string ReportText(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace rtl
