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

class EInvalidOp : public EMathError
{
public:
    EInvalidOp()
        : EMathError("Invalid floating point operation")
    { }
};

class EZeroDivide : public EMathError
{
public:
    EZeroDivide()
        : EMathError("Floating point division by zero")
    { }
};

class EOverflow : public EMathError
{
public:
    EOverflow()
        : EMathError("Floating point overflow")
    { }
};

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
