#pragma once
// korva-cli's text on a Windows console. Redirected to a file or a pipe, korva-cli writes the same
// UTF-8 bytes as on Linux; a console is given the text as UTF-16 (WriteConsoleW), which it shows
// right whatever its code page, in cmd and in PowerShell alike, and which leaves the console's
// code page as the user had it.

#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace korva::cli {

// Gathers UTF-8 text and hands it on as UTF-16 at each flush and whenever 4 KiB have gathered; a
// character cut at the end of what has been written waits for its remaining bytes, until the
// buffer closes.
class ConsoleBuffer : public std::streambuf {
public:
    using Writer = std::function<bool(std::wstring_view)>;
    explicit ConsoleBuffer(Writer scrivi)
        : scrivi_(std::move(scrivi)) {}
    ~ConsoleBuffer() override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    std::string inAttesa_;
    Writer scrivi_;
};

// A buffer that writes to the console of the standard handle (STD_OUTPUT_HANDLE,
// STD_ERROR_HANDLE); nothing when that handle is not a console.
std::unique_ptr<ConsoleBuffer> bufferDellaConsole(unsigned long handle);

} // namespace korva::cli
