#include "settings/ProfileText.h"

#include <SimpleIni.h>

#include <algorithm>

namespace lintaro {
namespace {

// Repeated keys are kept (multi-key) so that a rewrite loses none of them. Lines without "=" are left out on
// purpose: SimpleIni's key-only mode hands such a line the value of the key before it. Values are taken
// verbatim (no quotes, no multi-line values) and written as "key=value".
class ParsedProfile {
public:
    explicit ParsedProfile(std::string_view iniText)
        : ini_(/*a_bIsUtf8=*/false, /*a_bMultiKey=*/true, /*a_bMultiLine=*/false) {
        ini_.SetSpaces(false);
        parsed_ = ini_.LoadData(iniText.data(), iniText.size()) >= 0;
    }

    bool Parsed() const { return parsed_; }
    CSimpleIniA& Ini() { return ini_; }

private:
    CSimpleIniA ini_;
    bool parsed_ = false;
};

} // namespace

std::string ProfileString(std::string_view iniText, const std::string& section, const std::string& key) {
    ParsedProfile profile(iniText);
    CSimpleIniA::TNamesDepend values;
    if (!profile.Parsed() || !profile.Ini().GetAllValues(section.c_str(), key.c_str(), values)) {
        return {};
    }
    const auto first = std::min_element(values.begin(), values.end(), CSimpleIniA::Entry::LoadOrder());
    return first->pItem;
}

std::optional<std::string> WithProfileString(std::string_view iniText, const std::string& section,
                                             const std::string& key, const std::string& value) {
    ParsedProfile profile(iniText);
    if (!profile.Parsed() || profile.Ini().SetValue(section.c_str(), key.c_str(), value.c_str(), nullptr,
                                                    /*a_bForceReplace=*/true) < 0) {
        return std::nullopt;
    }
    std::string text;
    // The signature (byte-order mark) is written only when the text came with one.
    if (profile.Ini().Save(text, /*a_bAddSignature=*/true) < 0) {
        return std::nullopt;
    }
    return text;
}

} // namespace lintaro
