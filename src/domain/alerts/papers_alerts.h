#pragma once

#include <optional>
#include <set>
#include <string>

// The breeder's papers that fall due: the exotic-species licence, renewable up
// to 60 days before it expires (Decreto-Lei 92/2019), and the yearly record of
// movements, due to the authority by the end of February.
namespace plumaris::alerts {

inline constexpr int LICENCE_NOTICE_DAYS = 60;

// "Licença expira em N dias" from 60 days before the expiry (ISO) on, "Licença
// expira hoje" on its day, "Licença expirada" after it; nothing before, nor
// without a valid date. today: ISO.
std::optional<std::string> licence_notice(const std::string& expiry, const std::string& today);

// In January and February, "Registo de movimentos de {year} até 28 de
// fevereiro" for the year before, until its record has been written (a year in
// `written`); nothing in the other months.
std::optional<std::string> yearly_record_reminder(const std::string& today,
                                                  const std::set<int>& written);

// The settings key that notes a year's record as written, and the years noted.
std::string yearly_record_key(int year);

}  // namespace plumaris::alerts
