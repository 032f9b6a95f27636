// The settings file "quillmarsh.ini" in the folder the desktop names: the best
// hunter, the high score and the three graphics options, carried from run to
// run. How it is read and saved safely is files/SafeFile's.
#pragma once

#include <string>
#include <string_view>

namespace qm {

struct HuntState;
class Desktop;
class WindowHost;

constexpr const char* kSettingsFileName = "quillmarsh.ini";

std::string SettingsPath(Desktop& desktop);

// Reads the file if it can and applies every key it holds. Never reports.
void ReadSettingsFile(HuntState& g, Desktop& desktop);
// Sets the variable the key names from the value; other keys change nothing.
void ApplySetting(HuntState& g, std::string key, const std::string& value);
// Replaces the file with the nine lines built from the hunt state. The old file
// stays intact on any failure, which is shown in a message box; then it returns.
void WriteSettingsFile(const HuntState& g, Desktop& desktop, WindowHost& windows);

// The file's text as the reader sees it: UTF-8, with bytes that are not valid
// UTF-8 taken as Windows-1252 so that older files still read.
std::string DecodeSettingsText(std::string_view bytes);
// Feeds every key and value of the text to ApplySetting.
void ApplySettingsText(HuntState& g, std::string_view text);
// The nine lines, CRLF-ended.
std::string SettingsFileText(const HuntState& g);

}  // namespace qm
