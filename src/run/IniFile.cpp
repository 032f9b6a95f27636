#include "run/IniFile.h"

#include <cerrno>
#include <cstring>

#include "files/SafeFile.h"
#include "forms/Desktop.h"
#include "forms/Text.h"
#include "forms/TextNumber.h"
#include "forms/WindowHost.h"
#include "state/HuntState.h"

namespace qm {

namespace {

// An item this long ends the reading, as the classic reader's 16-bit counter did.
constexpr std::size_t kMaxItemChars = kSettingsItemMaxChars + 1;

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

// An item this long in bytes holds at least kMaxItemChars characters, since
// no character takes more than four bytes.
constexpr std::size_t kMaxItemBytes = 4 * kMaxItemChars;

// Reading stops after this many bytes, as at a read error. A file the game
// writes is under 100 bytes; the bound leaves room for over a hundred items
// of the longest kind the reader takes, and keeps a huge file from holding up
// the hunt.
constexpr std::size_t kMaxReadBytes = std::size_t{16} << 20;

// Splits bytes into items (up to a comma or a line end) as they come, so that
// memory stays bounded by the longest item, and applies each.
class ItemReader {
  public:
    explicit ItemReader(HuntState& g) : hunt_(g) {}

    // False once the reading has to stop: an item too long for the scan.
    bool Feed(std::string_view bytes) {
        for (char c : bytes) {
            if (c == ',' || IsLineEnd(c)) {
                if (!EndItem()) return false;
            } else if (!skipping_) {
                // An item that starts with a blank or "[" is never scanned.
                if (item_.empty() && (c == ' ' || c == '[')) skipping_ = true;
                else if (item_.size() == kMaxItemBytes) return false;
                else item_ += c;
            }
        }
        return true;
    }
    // The end of the file ends its last item.
    void End() { EndItem(); }

  private:
    bool EndItem() {
        const bool scanned = !skipping_ && !item_.empty();
        skipping_ = false;
        if (!scanned) return true;
        const std::string item = DecodeSettingsText(item_);
        item_.clear();
        if (CharCount(item) >= static_cast<int>(kMaxItemChars)) return false;
        // The last "=" divides key from value; an item without one hands on
        // the previous pair.
        const std::size_t eq = item.rfind('=');
        if (eq != std::string::npos) {
            key_ = item.substr(0, eq);
            value_ = item.substr(eq + 1);
        }
        ApplySetting(hunt_, key_, value_);
        return true;
    }

    HuntState& hunt_;
    std::string key_, value_, item_;
    bool skipping_ = false;
};

// A value as one line that reads back whole: its line never reaches the
// length that ends the reading.
std::string WrittenValue(std::string_view key, const std::string& value) {
    return FirstChars(OneLine(value), kSettingsItemMaxChars - static_cast<int>(key.size()) - 1);
}

}  // namespace

std::string SettingsPath(Desktop& desktop) { return desktop.SettingsFolder() + "/" + kSettingsFileName; }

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
    // A to Z only, whatever the player's locale (see AsciiUpper).
    key = AsciiUpper(std::move(key));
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
    ItemReader reader(g);
    if (reader.Feed(text)) reader.End();
}

void ReadSettingsFile(HuntState& g, Desktop& desktop) {
    ItemReader reader(g);
    const auto take = [&reader](std::string_view bytes) { return reader.Feed(bytes); };
    const auto readIn = [&](const std::string& folder) {
        return folder.empty() ? ReadEnd::Absent : ReadPlainFile(folder + "/" + kSettingsFileName, kMaxReadBytes, take);
    };
    ReadEnd end = readIn(desktop.SettingsFolder());
    // Until the first save there, a file kept beside the program by an
    // earlier copy still counts; anything in the file's own place wins.
    if (end == ReadEnd::Absent) end = readIn(desktop.SettingsFallbackFolder());
    // The end of the file ends its last item; a reading stopped early does not.
    if (end == ReadEnd::Whole) reader.End();
}

std::string SettingsFileText(const HuntState& g) {
    auto tf = [](i16 v) { return v != 0 ? "True" : "False"; };
    std::string s;
    s += " \r\n";
    s += "[High Score Info]\r\n";
    // A value is one line of the file: a pasted line break must not start a new key.
    s += "HighScoreName=" + WrittenValue("HighScoreName", g.HighScoreName) + "\r\n";
    s += "HighScore=" + WrittenValue("HighScore", g.HighScore) + "\r\n";
    s += " \r\n";
    s += "[Game Options]\r\n";
    s += std::string("SHOWSHOTGUN=") + tf(g.ShowShotgun) + "\r\n";
    s += std::string("SHOWEJECT=") + tf(g.ShowEject) + "\r\n";
    s += std::string("SHOWTREE=") + tf(g.ShowTree) + "\r\n";
    return s;
}

void WriteSettingsFile(const HuntState& g, Desktop& desktop, WindowHost& windows) {
    const std::string folder = desktop.SettingsFolder();
    int err = folder.empty() ? ENOENT : MakeFolders(folder);
    if (!err) err = ReplaceFile(folder + "/" + kSettingsFileName, SettingsFileText(g));
    if (err) windows.MessageBox(std::strerror(err), "Quillmarsh", MsgIcon::None, MsgButtons::Ok);
}

}  // namespace qm
