// korva-cli itself, run as a process with its standard output or error on a full disk or closed:
// what main() writes through std::cout and std::cerr is checked as the tests in-process cannot.
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Where the standard output goes: /dev/null, /dev/full, nowhere (closed).
enum class Uscita { nulla, pieno, chiuso };

struct Esito {
    int stato; // the exit status, -1 when the process did not exit
    std::string err;
};

// Runs korva-cli with argomenti, its stdout as uscita says; stderr is read back, or with
// erroreSuPieno goes to /dev/full.
Esito korvaCli(const std::vector<std::string>& argomenti, Uscita uscita,
               bool erroreSuPieno = false) {
    int via[2];
    if (::pipe(via) != 0)
        return {-1, "no pipe"};
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        ::close(via[0]);
        const int pieno = ::open("/dev/full", O_WRONLY);
        const int nulla = ::open("/dev/null", O_WRONLY);
        ::dup2(uscita == Uscita::pieno ? pieno : nulla, 1);
        if (uscita == Uscita::chiuso)
            ::close(1);
        ::dup2(erroreSuPieno ? pieno : via[1], 2);
        std::vector<char*> argv{const_cast<char*>(KORVA_CLI)};
        for (const std::string& a : argomenti)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(KORVA_CLI, argv.data());
        ::_exit(127);
    }
    ::close(via[1]);
    std::string err;
    char blocco[512];
    for (ssize_t n; (n = ::read(via[0], blocco, sizeof blocco)) > 0;)
        err.append(blocco, static_cast<std::size_t>(n));
    ::close(via[0]);
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
    return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1, err};
}

class KorvaCliProcess : public testing::Test {
protected:
    void SetUp() override {
        cartella_ = fs::temp_directory_path() / ("korva-cli-processo-" + std::to_string(getpid()));
        fs::create_directories(cartella_);
    }
    void TearDown() override { fs::remove_all(cartella_); }
    fs::path cartella_;
};

// Every output path, the README's table example among them: on a full disk or a closed stdout
// the run exits 1 with the reason, whatever it would have exited with.
TEST_F(KorvaCliProcess, FailedWriteToTheStandardOutputExitsOne) {
    const std::string casi = (cartella_ / "casi.csv").string();
    std::ofstream(casi) << "rapprid;dpignone\n5;40\n5;48\n10;40\n10;48\n12;40\n12;48\n";
    const std::vector<std::vector<std::string>> corse = {
        {},
        {"--relazione"},
        {"--help"},
        {"--sollevamento", "cmaxrid=50"},
        {"--tabella=" + casi, "--separatore=,", "--sollevamento", "cmaxrid=50"},
    };
    for (const auto& argomenti : corse)
        for (const Uscita uscita : {Uscita::pieno, Uscita::chiuso}) {
            SCOPED_TRACE((argomenti.empty() ? "results" : argomenti[0]) +
                         (uscita == Uscita::pieno ? " > /dev/full" : " >&-"));
            ASSERT_NE(korvaCli(argomenti, Uscita::nulla).stato, 1) << "fails where it can write";
            const Esito e = korvaCli(argomenti, uscita);
            EXPECT_EQ(e.stato, 1);
            EXPECT_NE(e.err.find("Impossibile scrivere "), std::string::npos) << e.err;
            EXPECT_NE(e.err.find(uscita == Uscita::pieno ? ": spazio esaurito sul disco\n"
                                                         : ": descrittore di file non valido"),
                      std::string::npos)
                << e.err;
        }
}

TEST_F(KorvaCliProcess, WarningThatCannotBeShownExitsOne) {
    EXPECT_EQ(korvaCli({"--sollevamento", "cmaxrid=50"}, Uscita::nulla).stato, 3);
    EXPECT_EQ(korvaCli({"--sollevamento", "cmaxrid=50"}, Uscita::nulla, true).stato, 1);
}

// The bytes of an argument name the file: no UTF-8 round trip on the way from argv.
TEST_F(KorvaCliProcess, SavesToThePathsBytesAsGiven) {
    for (const char* nome : {"bad\xFF.txt", "relazione-\xE0.txt"}) {
        SCOPED_TRACE(nome);
        const Esito e = korvaCli({"--salva=" + (cartella_ / nome).string()}, Uscita::nulla);
        EXPECT_EQ(e.stato, 0) << e.err;
        std::vector<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(cartella_))
            nomi.push_back(voce.path().filename().string());
        EXPECT_EQ(nomi, std::vector<std::string>{nome});
        fs::remove(cartella_ / nome);
    }
}

} // namespace
