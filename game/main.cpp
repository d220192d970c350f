#include <exception>

#include <QApplication>
#include <QMessageBox>

#include "frm_main.h"
#include "posix_file_store.h"
#include "program_title.h"

int main(int argc, char* argv[]) {
  // Whole-number device pixel ratios keep every canvas pixel a square block.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);

  tarvolix::PosixFileStore store;
  try {
    // The ranking file lives beside the program.
    tarvolix::frmMain window(QCoreApplication::applicationDirPath().toStdString(), store);
    window.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, QString::fromUtf8(tarvolix::kProgramTitle), QString::fromUtf8(error.what()));
    return 1;
  }
}
