// Stand-in for one of the disk's programs (Linux build): shows which program the menu started
// and in which working folder.

#include <QApplication>
#include <QLabel>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Tests learn what the menu launched, and from where, without having to look at windows.
void record(const std::string& name, const std::string& folder) {
    const char* path = std::getenv("QUORVANE_DEMO_RECORD");
    if (path == nullptr || *path == '\0') {
        return;
    }
    if (std::FILE* file = std::fopen(path, "ab")) {
        const std::string line = name + '\t' + folder + '\n';
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = DEMO_PROGRAM_NAME;
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    record(name, folder);
    // Checked before QApplication exists so tests can run without a display.
    if (std::getenv("QUORVANE_DEMO_EXIT") != nullptr) {
        return 0;
    }

    QApplication app(argc, argv);
    const QString title = QString::fromStdString(name) +
                          QString::fromUtf8(" \u2014 demo program of the Quorvane disk");
    QLabel window(title + QStringLiteral("\n\nWorking folder:\n") + QString::fromStdString(folder));
    window.setWindowTitle(title);
    window.setAlignment(Qt::AlignCenter);
    window.setWordWrap(true);
    window.setMargin(12);
    window.setTextInteractionFlags(Qt::TextSelectableByMouse);
    window.resize(360, 140);
    window.show();
    return app.exec();
}
