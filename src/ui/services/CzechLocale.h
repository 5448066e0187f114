#pragma once

#include <QLocale>

namespace velinor::ui {

// The program's regional form, Czech whatever the machine's locale: short date
// d.M.yyyy, decimal comma, blank as the group separator.
QLocale czechLocale();
// Makes it the application's default and loads Qt's Czech texts ("Ano", "Ne").
void installCzechRegionalForm();

}  // namespace velinor::ui
