#pragma once
// The layout that Language (the user-interface texts) and ChatLanguage (the chat texts) share:
// a number and one text per language, in file order. The file's column order is not the order
// of the Languages enumeration; texts are picked by column name (StringTable).
#include <cstdint>
#include <string>

struct LocalisedText {
  int32_t num = 0;      // chat id or language string number (key)
  std::string content;  // the row's label in the data set; lookups put the chosen text here
  std::string kor;
  std::string eng;
  std::string cnt;
  std::string jpn;
  std::string tha;
  std::string esp;
  std::string rus;
  std::string ger;
  std::string fre;
  std::string tur;
  std::string prt;
  std::string idn;
  std::string vnm;
  std::string cns;

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("content", self.content);
    visit("kor", self.kor);
    visit("eng", self.eng);
    visit("cnt", self.cnt);
    visit("jpn", self.jpn);
    visit("tha", self.tha);
    visit("esp", self.esp);
    visit("rus", self.rus);
    visit("ger", self.ger);
    visit("fre", self.fre);
    visit("tur", self.tur);
    visit("prt", self.prt);
    visit("idn", self.idn);
    visit("vnm", self.vnm);
    visit("cns", self.cns);
  }
};
