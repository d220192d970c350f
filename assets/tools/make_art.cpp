// Turns the pixel-art sources into the BMP files the game embeds:
//   make_art <art folder> <output folder>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "bmp_encoder.h"
#include "picture_script.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_art <art folder> <output folder>\n";
    return 2;
  }
  try {
    const std::filesystem::path out_dir = argv[2];
    for (const auto& picture : tarvolix::art::RenderArt(argv[1])) {
      const auto bytes = tarvolix::art::EncodeBmp(picture);
      std::ofstream out(out_dir / picture.file_name, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw std::runtime_error("cannot write " + (out_dir / picture.file_name).string());
      std::cout << picture.file_name << ": " << picture.width << " x " << picture.height << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << "make_art: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
