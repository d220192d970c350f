// Turns the pixel-art sources into the pictures made from them:
//   make_art <art folder> <output folder>
//       the BMP files the game embeds
//   make_art --hicolor <art folder> <icon name> <output folder>
//       the window icon as the desktop's PNG icons, <n>x<n>/apps/<icon name>.png
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "assets/tools/bmp_encoder.h"
#include "assets/tools/hicolor_icons.h"
#include "assets/tools/picture_script.h"

namespace {

void WriteBmpFiles(const std::filesystem::path& art_dir, const std::filesystem::path& out_dir) {
  for (const auto& picture : tarvolix::art::RenderArt(art_dir)) {
    const auto bytes = tarvolix::art::EncodeBmp(picture);
    std::ofstream out(out_dir / picture.file_name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (out_dir / picture.file_name).string());
    std::cout << picture.file_name << ": " << picture.width << " x " << picture.height << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool hicolor = argc == 5 && std::string_view(argv[1]) == "--hicolor";
  if (argc != 3 && !hicolor) {
    std::cerr << "usage: make_art <art folder> <output folder>\n"
                 "       make_art --hicolor <art folder> <icon name> <output folder>\n";
    return 2;
  }
  try {
    if (hicolor) {
      const auto pictures = tarvolix::art::RenderArt(argv[2]);
      tarvolix::art::WriteHicolorIcons(tarvolix::art::WindowIcon(pictures), argv[3], argv[4]);
    } else {
      WriteBmpFiles(argv[1], argv[2]);
    }
  } catch (const std::exception& error) {
    std::cerr << "make_art: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
