/*
 * Maps a language to its column in a localised text record, once as the text itself and once as
 * the column's field name. The two switches list the same languages with the same fallback, so a
 * new language needs a case in both, or it silently reads as English.
 */
#include "game/localisation/LanguageColumn.h"

namespace Manager {

using vantor::data::Languages;

// Returns a reference into record, so it is valid only as long as that record; copy the text to
// keep it longer.
const std::string& TextInLanguage(const LocalisedText& record, Languages language) {
  switch (language) {
    case Languages::KOR: return record.kor;
    case Languages::JPN: return record.jpn;
    case Languages::CNT: return record.cnt;
    case Languages::PRT: return record.prt;
    case Languages::GER: return record.ger;
    case Languages::FRE: return record.fre;
    case Languages::RUS: return record.rus;
    case Languages::ESP: return record.esp;
    case Languages::IDN: return record.idn;
    case Languages::THA: return record.tha;
    case Languages::VNM: return record.vnm;
    case Languages::TUR: return record.tur;
    case Languages::CNS: return record.cns;
    default: return record.eng;
  }
}

const char* LanguageColumnName(Languages language) {
  switch (language) {
    case Languages::KOR: return "kor";
    case Languages::JPN: return "jpn";
    case Languages::CNT: return "cnt";
    case Languages::PRT: return "prt";
    case Languages::GER: return "ger";
    case Languages::FRE: return "fre";
    case Languages::RUS: return "rus";
    case Languages::ESP: return "esp";
    case Languages::IDN: return "idn";
    case Languages::THA: return "tha";
    case Languages::VNM: return "vnm";
    case Languages::TUR: return "tur";
    case Languages::CNS: return "cns";
    default: return "eng";
  }
}

}  // namespace Manager
