#pragma once
// The simulator's CSV tables as a test reads them: a header and rows by column name.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace csvtable {

struct Csv {
  std::vector<std::string> header;
  std::vector<std::map<std::string, std::string>> rows;
};

inline std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

inline Csv ReadCsv(const std::filesystem::path& path) {
  Csv csv;
  std::ifstream file(path);
  std::string line;
  if (!std::getline(file, line)) return csv;
  csv.header = Split(line);
  while (std::getline(file, line)) {
    const auto fields = Split(line);
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < fields.size() && i < csv.header.size(); ++i) row[csv.header[i]] = fields[i];
    csv.rows.push_back(row);
  }
  return csv;
}

// The row's number in that column; -1 when the row has no such column.
inline double Number(const std::map<std::string, std::string>& row, const std::string& name) {
  const auto found = row.find(name);
  return found == row.end() ? -1.0 : std::stod(found->second);
}

}  // namespace csvtable
