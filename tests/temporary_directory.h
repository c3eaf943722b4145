#pragma once
// A fresh, empty folder made the current directory for the life of the object; the previous
// current directory comes back and the folder is removed afterwards.

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class TemporaryCurrentDirectory {
public:
    TemporaryCurrentDirectory() : m_previous(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "invoice_test_XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
        std::filesystem::current_path(m_folder);
    }
    ~TemporaryCurrentDirectory() {
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    TemporaryCurrentDirectory(const TemporaryCurrentDirectory&) = delete;
    TemporaryCurrentDirectory& operator=(const TemporaryCurrentDirectory&) = delete;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
};
