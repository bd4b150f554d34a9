// Keys that produce command numbers, as resource data (resources/menus/NAME.txt).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vg {

struct Accelerator {
    std::string keys; // "F1", "Ctrl+K", "Alt+F4"
    int id = 0;
};

class AcceleratorTable {
public:
    AcceleratorTable() = default;
    explicit AcceleratorTable(std::vector<Accelerator> entries) : entries_(std::move(entries)) {}

    // The accelerator resource NAME (":/menus/NAME.txt"); nothing when missing or malformed.
    static std::optional<AcceleratorTable> Load(const std::string& resourceName);
    // One "KEYS NUMBER" pair a line; blank lines and lines starting with # are ignored.
    static std::optional<AcceleratorTable> Parse(const std::string& text,
                                                 std::string* error = nullptr);

    const std::vector<Accelerator>& Entries() const { return entries_; }
    // The command for the keys (compared in their normal form, "ctrl+k" is "Ctrl+K"); 0 if none.
    int CommandFor(const std::string& keys) const;

private:
    std::vector<Accelerator> entries_;
};

} // namespace vg
