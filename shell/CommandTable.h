// The command numbers of vignora and which window carries each: the frame or the label window.
// Menu items, accelerators, buttons and the label window's pop-up menu all send these numbers.
#pragma once

#include <array>

namespace vg {

namespace Cmd {
inline constexpr int NewLabel = 101;
inline constexpr int LoadLabel = 102;
inline constexpr int SaveLabel = 103;
inline constexpr int SaveLabelAs = 104;
inline constexpr int Print = 105;
inline constexpr int Preview = 107;
inline constexpr int Exit = 108;
inline constexpr int EditLines = 201;
inline constexpr int CopyLabel = 202;
inline constexpr int PasteLabel = 203;
inline constexpr int ChangeFormat = 204;
inline constexpr int FontsColours = 301;
inline constexpr int Variable1 = 302;
inline constexpr int Variable2 = 303;
inline constexpr int LabelInfo = 304;
inline constexpr int Variable3 = 305;
inline constexpr int Number1 = 306;
inline constexpr int Number2 = 307;
inline constexpr int Number3 = 308;
inline constexpr int Align = 309;
inline constexpr int FileNames = 310;
inline constexpr int Picture = 401;
inline constexpr int LoadDataFile = 601;
inline constexpr int SearchRecord = 602;
inline constexpr int ShowRecord = 603;
inline constexpr int Structure = 604;
inline constexpr int PrintOptions = 605;
inline constexpr int Settings = 608;
inline constexpr int DateOptions = 609;
inline constexpr int HelpIndex = 901;
inline constexpr int HelpUsing = 902;
inline constexpr int HelpExamples = 903;
inline constexpr int About = 999;

// Button of the button bar that has no menu item.
inline constexpr int ButtonBarGraying = 950;
} // namespace Cmd

enum class CommandTarget { Frame, Window };

struct CommandEntry {
    int id;
    CommandTarget target;
};

// Every command of the menu "Menu_1", in menu order.
inline constexpr std::array<CommandEntry, 33> commandTable = {{
    {Cmd::NewLabel, CommandTarget::Frame},      {Cmd::LoadLabel, CommandTarget::Frame},
    {Cmd::SaveLabel, CommandTarget::Frame},     {Cmd::SaveLabelAs, CommandTarget::Frame},
    {Cmd::Preview, CommandTarget::Window},      {Cmd::Print, CommandTarget::Window},
    {Cmd::Exit, CommandTarget::Frame},          {Cmd::EditLines, CommandTarget::Window},
    {Cmd::FontsColours, CommandTarget::Window}, {Cmd::Align, CommandTarget::Window},
    {Cmd::ChangeFormat, CommandTarget::Window}, {Cmd::CopyLabel, CommandTarget::Frame},
    {Cmd::PasteLabel, CommandTarget::Window},   {Cmd::Variable1, CommandTarget::Frame},
    {Cmd::Variable2, CommandTarget::Frame},     {Cmd::Variable3, CommandTarget::Frame},
    {Cmd::Number1, CommandTarget::Frame},       {Cmd::Number2, CommandTarget::Frame},
    {Cmd::Number3, CommandTarget::Frame},       {Cmd::DateOptions, CommandTarget::Frame},
    {Cmd::Picture, CommandTarget::Window},      {Cmd::FileNames, CommandTarget::Window},
    {Cmd::LabelInfo, CommandTarget::Window},    {Cmd::Settings, CommandTarget::Frame},
    {Cmd::LoadDataFile, CommandTarget::Frame},  {Cmd::Structure, CommandTarget::Frame},
    {Cmd::ShowRecord, CommandTarget::Frame},    {Cmd::SearchRecord, CommandTarget::Frame},
    {Cmd::PrintOptions, CommandTarget::Frame},  {Cmd::HelpIndex, CommandTarget::Frame},
    {Cmd::HelpUsing, CommandTarget::Frame},     {Cmd::HelpExamples, CommandTarget::Frame},
    {Cmd::About, CommandTarget::Frame},
}};

// Where a command number goes; Frame for a number that is not in the table.
constexpr CommandTarget TargetOf(int id)
{
    for (const CommandEntry& e : commandTable)
        if (e.id == id)
            return e.target;
    return CommandTarget::Frame;
}

} // namespace vg
