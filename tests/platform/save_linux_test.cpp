#include "tests/platform/save_fixture.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korva {
namespace {

// Runs prova in a child process, so that a changed user or mount stays there, and returns its
// text: empty when every check held, "salta: ..." when this system does not allow the fault.
std::string nelFiglio(const std::function<std::string()>& prova) {
    int via[2];
    if (::pipe(via) != 0)
        return "no pipe";
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        ::close(via[0]);
        const std::string esito = prova();
        std::fflush(stdout);
        const bool scritto =
            ::write(via[1], esito.data(), esito.size()) == static_cast<ssize_t>(esito.size());
        ::_exit(scritto ? 0 : 1);
    }
    ::close(via[1]);
    std::string esito;
    char blocco[256];
    for (ssize_t n; (n = ::read(via[0], blocco, sizeof blocco)) > 0;)
        esito.append(blocco, static_cast<std::size_t>(n));
    ::close(via[0]);
    int stato = 0;
    if (figlio < 0 || ::waitpid(figlio, &stato, 0) != figlio || !WIFEXITED(stato) ||
        WEXITSTATUS(stato) != 0)
        return "the child process failed";
    return esito;
}

// A small tmpfs over cartella, in a mount namespace of the calling process alone.
bool montaTmpfs(const fs::path& cartella, const char* opzioni) {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("korva", cartella.c_str(), "tmpfs", 0, opzioni) == 0;
}

bool impostaImmutabile(const std::string& file, bool immutabile) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    int attributi = 0;
    bool riuscito = ::ioctl(fd, FS_IOC_GETFLAGS, &attributi) == 0;
    if (riuscito) {
        attributi = immutabile ? attributi | FS_IMMUTABLE_FL : attributi & ~FS_IMMUTABLE_FL;
        riuscito = ::ioctl(fd, FS_IOC_SETFLAGS, &attributi) == 0;
    }
    ::close(fd);
    return riuscito;
}

// Root writes through file and folder permissions: the checks of those run as nobody.
bool utenteComune() {
    return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
}

// The faults that need Linux: a child process, a mount namespace, a file attribute.
class SaveLinux : public Save {
protected:
    void TearDown() override {
        impostaImmutabile(percorso(), false);
        Save::TearDown();
    }
};

TEST_F(SaveLinux, FailedWriteLeavesTheEarlierFileIntact) {
    ASSERT_TRUE(salvaRelazione("vecchia\r\n", percorso()).riuscito);
    // A file size limit makes the write itself fail, as a full disk does, also for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit prima{};
    getrlimit(RLIMIT_FSIZE, &prima);
    rlimit piccolo = prima;
    piccolo.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &piccolo), 0);
    const Salvataggio s = salvaRelazione(relazionePredefinita(), percorso());
    setrlimit(RLIMIT_FSIZE, &prima);
    EXPECT_FALSE(s.riuscito);
    EXPECT_EQ(s.motivo, std::strerror(EFBIG)) << "the reason is the system's";
    EXPECT_EQ(contenuto(percorso()), "vecchia\r\n\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(cartella_), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

TEST_F(SaveLinux, ReadOnlyFolderFailsAndKeepsTheFile) {
    ASSERT_TRUE(salvaRelazione("vecchia\r\n", percorso()).riuscito);
    fs::permissions(percorso(), fs::perms::all);
    fs::permissions(cartella_, fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    const std::string esito = nelFiglio([&]() -> std::string {
        if (!utenteComune())
            return "salta: cannot leave root";
        return salvaRelazione("nuova\r\n", percorso()).riuscito ? "saved" : "";
    });
    if (esito.starts_with("salta: "))
        GTEST_SKIP() << esito;
    EXPECT_EQ(esito, "");
    EXPECT_EQ(contenuto(percorso()), "vecchia\r\n\r\n");
}

// A save that failed with a reason and left the first report alone: empty, or what went wrong.
std::string fallitoIntatto(const Salvataggio& s, const fs::path& cartella, const fs::path& file) {
    if (s.riuscito || s.motivo.empty())
        return "saved, or failed without a reason";
    if (contenuto(file) != "vecchia\r\n\r\n")
        return "the file changed";
    return voci(cartella) == 1 ? "" : "a temporary file was left";
}

// Each way of making the saved report unwritable, tried in a child process: prepara before the
// first save, rendi after it.
struct SolaLettura {
    const char* nome;
    std::function<std::string(const fs::path& cartella)> prepara;
    std::function<std::string(const fs::path& cartella, const std::string& file)> rendi;
};

void PrintTo(const SolaLettura& s, std::ostream* os) {
    *os << s.nome;
}

class SaveReadOnly : public SaveLinux, public testing::WithParamInterface<SolaLettura> {};

TEST_P(SaveReadOnly, FailsWithAReasonAndKeepsTheFile) {
    const SolaLettura& modo = GetParam();
    const std::string esito = nelFiglio([&]() -> std::string {
        if (const std::string e = modo.prepara(cartella_); !e.empty())
            return e;
        if (!salvaRelazione("vecchia\r\n", percorso()).riuscito)
            return "the first save failed";
        if (const std::string e = modo.rendi(cartella_, percorso()); !e.empty())
            return e;
        const Salvataggio s = salvaRelazione(relazionePredefinita(), percorso());
        std::printf("%s: %s\n", modo.nome, s.motivo.c_str());
        return fallitoIntatto(s, cartella_, percorso());
    });
    if (esito.starts_with("salta: "))
        GTEST_SKIP() << esito;
    EXPECT_EQ(esito, "");
}

std::string niente(const fs::path&) {
    return "";
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveReadOnly,
    testing::Values(SolaLettura{"ImmutableFile", niente,
                                [](const fs::path&, const std::string& file) -> std::string {
                                    return impostaImmutabile(file, true)
                                               ? ""
                                               : "salta: no immutable files on this file system";
                                }},
                    SolaLettura{
                        "FileWithoutWritePermission", niente,
                        [](const fs::path& cartella, const std::string& file) -> std::string {
                            fs::permissions(cartella, fs::perms::all);
                            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read |
                                                      fs::perms::others_read);
                            return utenteComune() ? "" : "salta: cannot leave root";
                        }},
                    SolaLettura{"ReadOnlyMount",
                                [](const fs::path& cartella) -> std::string {
                                    return montaTmpfs(cartella, "size=1m")
                                               ? ""
                                               : "salta: cannot mount a tmpfs here";
                                },
                                [](const fs::path& cartella, const std::string&) -> std::string {
                                    return ::mount(nullptr, cartella.c_str(), nullptr,
                                                   MS_REMOUNT | MS_RDONLY, nullptr) == 0
                                               ? ""
                                               : "salta: cannot remount read-only";
                                }}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(SaveLinux, MissingHomeFolderFailsWithAReason) {
    const std::string casa = (cartella_ / "manca").string();
    const char* prima = std::getenv("HOME");
    const std::string primaCasa = prima != nullptr ? prima : "";
    ::setenv("HOME", casa.c_str(), 1);
    const std::string p = percorsoRelazione();
    const Salvataggio s = salvaRelazione(relazionePredefinita(), p);
    ::setenv("HOME", primaCasa.c_str(), 1);
    EXPECT_EQ(fs::path(p), fs::path(casa) / "relazione.txt");
    EXPECT_FALSE(s.riuscito);
    EXPECT_FALSE(s.motivo.empty());
    EXPECT_FALSE(fs::exists(casa));
}

// A 16 KiB tmpfs holds the first report and has no room for a long one.
TEST_F(SaveLinux, FullDiskFailsWithAReasonAndKeepsTheFile) {
    const std::string esito = nelFiglio([&]() -> std::string {
        if (!montaTmpfs(cartella_, "size=16k"))
            return "salta: cannot mount a tmpfs here";
        if (!salvaRelazione("vecchia\r\n", percorso()).riuscito)
            return "the first save failed";
        std::string lunga;
        for (int k = 0; k < 100; ++k)
            lunga += relazionePredefinita();
        const Salvataggio s = salvaRelazione(lunga, percorso());
        std::printf("full disk: %s\n", s.motivo.c_str());
        if (!s.riuscito && s.motivo != std::strerror(ENOSPC))
            return "not the system's reason: " + s.motivo;
        return fallitoIntatto(s, cartella_, percorso());
    });
    if (esito.starts_with("salta: "))
        GTEST_SKIP() << esito;
    EXPECT_EQ(esito, "");
}

// The size of the unfinished report the child is writing, -1 while it has none open.
long long inScrittura(pid_t figlio, const fs::path& cartella) {
    std::error_code errore;
    const fs::path descrittori = "/proc/" + std::to_string(figlio) + "/fd";
    for (fs::directory_iterator d(descrittori, errore), fine; !errore && d != fine;
         d.increment(errore)) {
        std::error_code e;
        const std::string dove = fs::read_symlink(d->path(), e).string();
        struct stat info {};
        if (!e && dove.starts_with(cartella.string() + "/") &&
            ::stat(d->path().c_str(), &info) == 0)
            return info.st_size;
    }
    return -1;
}

// A save killed at points of its write and after fixed delays: the report file is always the
// old one or the new one whole.
TEST_F(SaveLinux, KilledDuringASaveLeavesTheOldFileOrTheNewOne) {
    const std::string nuova(4 << 20, 'x');
    const auto piena = static_cast<long long>(nuova.size() + 2);
    const auto inizio = std::chrono::steady_clock::now();
    ASSERT_TRUE(salvaRelazione(nuova, percorso("misura.txt")).riuscito);
    const auto durata = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - inizio)
                            .count();
    fs::remove(percorso("misura.txt"));
    int vecchi = 0, nuovi = 0, avanzi = 0;
    for (int prova = 0; prova < 12; ++prova) {
        SCOPED_TRACE(prova);
        ASSERT_TRUE(salvaRelazione("vecchia\r\n", percorso()).riuscito);
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0)
            ::_exit(salvaRelazione(nuova, percorso()).riuscito ? 0 : 1);
        int stato = 0;
        pid_t finito = 0;
        // Once the unfinished file is open, has a quarter, a half, three quarters and the whole
        // of the new report; then from the start to 1.2 times as long as a save takes.
        if (prova <= 4)
            while ((finito = ::waitpid(figlio, &stato, WNOHANG)) == 0 &&
                   inScrittura(figlio, cartella_) < piena * prova / 4) {
            }
        else
            ::usleep(static_cast<useconds_t>(durata * (prova - 5) / 5));
        if (finito == 0) {
            ::kill(figlio, SIGKILL);
            ::waitpid(figlio, &stato, 0);
        }
        const std::string ora = contenuto(percorso());
        EXPECT_TRUE(ora == "vecchia\r\n\r\n" || ora == nuova + "\r\n") << ora.size() << " bytes";
        ++(ora.size() < 100 ? vecchi : nuovi);
        for (const auto& voce : fs::directory_iterator(cartella_))
            if (voce.path() != percorso()) {
                EXPECT_TRUE(voce.path().filename().string().starts_with("relazione.txt."));
                fs::remove(voce.path());
                ++avanzi;
            }
    }
    std::printf("killed saves: old file %d times, new file %d times, temporary files left %d\n",
                vecchi, nuovi, avanzi);
    EXPECT_GT(vecchi, 0);
}

TEST(ReportPath, IsRelazioneTxtInTheHomeFolder) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(fs::path(percorsoRelazione()), fs::path(home) / "relazione.txt");
}

} // namespace
} // namespace korva
