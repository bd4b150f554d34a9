/*
 * Pins how ParseCommandLine turns an argument list into a CommandLine record: options may stand
 * before or after the file name, and an unknown option is noted without stopping the parse.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

using vg::CommandLine;
using vg::ParseCommandLine;

TEST(CommandLine, TakesFirstNonOptionAsFileAndKnownOptionsAnywhere)
{
    // Only the first non-option counts: zweite.efw is dropped without setting an error.
    const CommandLine c = ParseCommandLine({"--no-splash", "etiketten/Versand.efw", "zweite.efw"});
    EXPECT_TRUE(c.noSplash);
    EXPECT_FALSE(c.print);
    EXPECT_FALSE(c.help);
    EXPECT_EQ(c.fileName, "etiketten/Versand.efw");
    EXPECT_TRUE(c.error.empty());

    const CommandLine after = ParseCommandLine({"a.efw", "--print"});
    EXPECT_EQ(after.fileName, "a.efw");
    EXPECT_TRUE(after.print);

    EXPECT_FALSE(ParseCommandLine({}).HasFile());
    EXPECT_TRUE(ParseCommandLine({"-h"}).help);
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);
}

TEST(CommandLine, KeepsLongPathWhole)
{
    // A path longer than the 40 characters of the start-file slot is never cut to another name.
    const std::string path = "/ein/sehr/langer/ordnername/mit/etiketten/und/noch/mehr/x.efw";
    // The path has 61 characters, so a copy limited to 40 would fail the comparison.
    EXPECT_EQ(ParseCommandLine({path}).fileName, path);
}

TEST(CommandLine, DoubleDashEndsOptions)
{
    const CommandLine c = ParseCommandLine({"--", "--no-splash"});
    EXPECT_FALSE(c.noSplash);
    EXPECT_EQ(c.fileName, "--no-splash");
    // A lone dash is taken as a file name, not as an unknown option.
    EXPECT_EQ(ParseCommandLine({"-"}).fileName, "-");
}

TEST(CommandLine, ReportsUnknownOptionInGerman)
{
    // The name after the bad option is still taken, so error and fileName can both be set.
    const CommandLine c = ParseCommandLine({"--bunt", "a.efw"});
    EXPECT_EQ(c.error, "Unbekannte Option: --bunt");
    EXPECT_EQ(c.fileName, "a.efw");
    EXPECT_NE(vg::CommandLineUsage().find("--no-splash"), std::string::npos);
}
