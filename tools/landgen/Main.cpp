// qf_landgen: writes the ten lands (records, grids, cities, terrain templates) and the treasury
// template from the layouts file into a data folder.
//
//   qf_landgen [--layouts FILE] [--out DATA]
//
// FILE defaults to tools/landgen/Lands.json, DATA to ./data.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/landgen/Generator.h"

int main(int argc, char** argv) {
  std::filesystem::path layouts = "tools/landgen/Lands.json";
  std::filesystem::path out = "data";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--layouts" && i + 1 < argc) {
      layouts = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::cerr << "usage: qf_landgen [--layouts FILE] [--out DATA]\n";
      return 2;
    }
  }
  std::ifstream in(layouts, std::ios::binary);
  if (!in) {
    std::cerr << "qf_landgen: cannot read " << layouts.string() << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    const qf::landgen::GeneratedFiles files = qf::landgen::GenerateLands(text.str(), out);
    std::cout << "qf_landgen: wrote " << files.files.size() << " files into " << out.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "qf_landgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
