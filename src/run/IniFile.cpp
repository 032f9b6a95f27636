#include "run/IniFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "forms/Shell.h"
#include "forms/Text.h"
#include "forms/TextNumber.h"
#include "state/HuntState.h"

namespace qm {

namespace {

// An item this long ends the reading, as the classic reader's 16-bit counter did.
constexpr std::size_t kMaxItemChars = 32767;

// Windows-1252's 0x80..0x9F; the rest of the high half is Latin-1.
constexpr char32_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t ValidUtf8At(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    std::size_t n;
    char32_t cp;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// The writer's temporary file: hidden, and named so that no player would
// choose the name for a file of their own ("." + file name + ".saving-" +
// mkstemp's six letters or digits).
constexpr std::string_view kTempMark = ".saving-";
constexpr std::size_t kTempRandomChars = 6;

std::string TempName(std::string_view fileName) {
    return "." + std::string(fileName) + std::string(kTempMark) + std::string(kTempRandomChars, 'X');
}

bool IsOurTempName(std::string_view name, std::string_view fileName) {
    const std::string prefix = "." + std::string(fileName) + std::string(kTempMark);
    if (name.size() != prefix.size() + kTempRandomChars || name.substr(0, prefix.size()) != prefix) return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// A writer killed part-way leaves its temporary file behind. Removes those that
// are ours by name, plain files of this user, and held by no live writer.
void RemoveDeadWritersFiles(const std::string& folder, std::string_view fileName) {
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        const std::string_view name = e->d_name;
        if (!IsOurTempName(name, fileName)) continue;
        const std::string file = folder + "/" + std::string(name);
        int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(file.c_str());
        close(fd);
    }
    closedir(d);
}

}  // namespace

std::string SettingsPath(Shell& shell) { return shell.SettingsFolder() + "/" + kSettingsFileName; }

std::string DecodeSettingsText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t n = ValidUtf8At(bytes, i);
        if (n > 0) {
            out.append(bytes.substr(i, n));
            i += n;
        } else {
            unsigned char c = static_cast<unsigned char>(bytes[i]);
            AppendUtf8(out, c < 0xA0 ? kCp1252High[c - 0x80] : static_cast<char32_t>(c));
            ++i;
        }
    }
    return out;
}

void ApplySetting(HuntState& g, std::string key, const std::string& value) {
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    i16* flag = nullptr;
    if (key == "HIGHSCORENAME") {
        g.HighScoreName = value;
    } else if (key == "HIGHSCORE") {
        g.HighScore = value;
    } else if (key == "SHOWSHOTGUN") {
        flag = &g.ShowShotgun;
    } else if (key == "SHOWEJECT") {
        flag = &g.ShowEject;
    } else if (key == "SHOWTREE") {
        flag = &g.ShowTree;
    }
    if (flag) {
        if (auto b = BooleanText(value)) *flag = Flag(*b);
    }
}

void ApplySettingsText(HuntState& g, std::string_view text) {
    std::string key, value;
    std::size_t i = 0;
    while (i < text.size()) {
        // An item runs to the next comma or line end.
        std::size_t end = i;
        while (end < text.size() && text[end] != ',' && !IsLineEnd(text[end])) ++end;
        std::string_view item = text.substr(i, end - i);
        // Step over the item's terminator: a comma, or one line end (CRLF, LF or CR).
        i = end;
        if (i < text.size()) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') i += 2;
            else ++i;
        }
        // Skipped items are never scanned, so only a scanned one can be too long.
        if (item.empty() || item.front() == ' ' || item.front() == '[') continue;
        if (CharCount(item) >= static_cast<int>(kMaxItemChars)) return;
        // The last "=" divides key from value.
        std::size_t eq = item.rfind('=');
        if (eq != std::string_view::npos) {
            key = std::string(item.substr(0, eq));
            value = std::string(item.substr(eq + 1));
        }
        ApplySetting(g, key, value);
    }
}

void ReadSettingsFile(HuntState& g, Shell& shell) {
    std::ifstream in(SettingsPath(shell), std::ios::binary);
    if (!in) return;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return;
    ApplySettingsText(g, DecodeSettingsText(bytes));
}

std::string SettingsFileText(const HuntState& g) {
    auto tf = [](i16 v) { return v != 0 ? "True" : "False"; };
    std::string s;
    s += " \r\n";
    s += "[High Score Info]\r\n";
    // A value is one line of the file: a pasted line break must not start a new key.
    s += "HighScoreName=" + OneLine(g.HighScoreName) + "\r\n";
    s += "HighScore=" + OneLine(g.HighScore) + "\r\n";
    s += " \r\n";
    s += "[Game Options]\r\n";
    s += std::string("SHOWSHOTGUN=") + tf(g.ShowShotgun) + "\r\n";
    s += std::string("SHOWEJECT=") + tf(g.ShowEject) + "\r\n";
    s += std::string("SHOWTREE=") + tf(g.ShowTree) + "\r\n";
    return s;
}

void WriteSettingsFile(const HuntState& g, Shell& shell) {
    const std::string folder = shell.SettingsFolder();
    const std::string path = folder + "/" + kSettingsFileName;
    const std::string text = SettingsFileText(g);
    int err = 0;
    // A file the player may not write keeps its content: the rename below could
    // replace it even so, since that needs only the folder.
    struct stat old;
    const bool exists = stat(path.c_str(), &old) == 0;
    if (exists && S_ISREG(old.st_mode) && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) err = errno;
    // Write a temporary file beside the old one and rename it over: a failure or
    // a crash part-way never leaves a half-written file or loses the high score.
    std::string tmp = folder + "/" + TempName(kSettingsFileName);
    int fd = err ? -1 : mkstemp(tmp.data());
    if (!err && fd < 0) {
        err = errno;
    } else if (fd >= 0) {
        // The new file keeps the old one's permissions.
        fchmod(fd, exists && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0644);
        // Held until the rename: a temporary file nobody holds is a dead writer's.
        flock(fd, LOCK_EX);
        std::size_t done = 0;
        while (done < text.size()) {
            ssize_t n = write(fd, text.data() + done, text.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        if (!err && fsync(fd) != 0) err = errno;
        if (!err && rename(tmp.c_str(), path.c_str()) != 0) err = errno;
        if (err) unlink(tmp.c_str());
        close(fd);  // the data is on disk already; fsync reported any write-back error
    }
    if (err) {
        shell.MessageBox(std::strerror(err), "Quillmarsh", MsgIcon::None, MsgButtons::Ok);
        return;
    }
    RemoveDeadWritersFiles(folder, kSettingsFileName);
    // Make the rename itself durable.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

}  // namespace qm
