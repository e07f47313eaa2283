// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the real executable with `args`, feeding `input` on its standard
// input and collecting both output streams.
ProcessResult runCalculator(const std::vector<std::string> &args, const std::string &input = {})
{
    // A child that exits without reading its input must not take the test
    // down with it: the write then fails with EPIPE and feeding stops.
    std::signal(SIGPIPE, SIG_IGN);
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0)
        ADD_FAILURE() << "pipe failed";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
        posix_spawn_file_actions_addclose(&actions, fd);

    std::string path = GRIDMARK_CALC_PATH;
    std::vector<char *> argv{path.data()};
    std::vector<std::string> copies(args);
    for (std::string &a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    ProcessResult result;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << path;
        close(inPipe[1]);
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }

    // One loop over all three pipes, so neither side can block the other.
    std::size_t written = 0;
    int inFd = inPipe[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    int outFd = outPipe[0], errFd = errPipe[0];
    while (inFd >= 0 || outFd >= 0 || errFd >= 0) {
        pollfd fds[3] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (inFd >= 0 && fds[0].revents) {
            const ssize_t n = write(inFd, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            if (n <= 0 || written == input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
        int *readFds[2] = {&outFd, &errFd};
        std::string *sinks[2] = {&result.out, &result.err};
        for (int i = 0; i < 2; ++i) {
            if (*readFds[i] >= 0 && fds[i + 1].revents) {
                char buffer[4096];
                const ssize_t n = read(*readFds[i], buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    close(*readFds[i]);
                    *readFds[i] = -1;
                }
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(CalculatorProgramTest, GoodCommandPrintsOnlyTheResult)
{
    const ProcessResult r = runCalculator({"locator", "29", "39", "35", "S", "30", "24", "0", "E"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "KG50EI\n");
    EXPECT_EQ(r.err, "");
}

TEST(CalculatorProgramTest, BadValueFailsWithMessageAndNoOutput)
{
    const ProcessResult r = runCalculator({"locator", "95", "39", "35", "S", "30", "24", "0", "E"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "gridmark-calc: LATDEG must be a whole number from 0 to 89, got '95'\n");
}

struct UsageCase {
    const char *name;
    std::vector<std::string> args;
    const char *message;
};

void PrintTo(const UsageCase &c, std::ostream *os) { *os << c.name; }

class CalculatorUsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CalculatorUsageErrorTest, FailsWithMessageAndHelpHint)
{
    const UsageCase &c = GetParam();
    const ProcessResult r = runCalculator(c.args, "corner KG50EI\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("gridmark-calc: ") + c.message + "\nTry 'gridmark-calc --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Usage, CalculatorUsageErrorTest,
    ::testing::Values(UsageCase{"unknown_command", {"encode", "KG50EI"}, "unknown command 'encode'"},
                      UsageCase{"wrong_count", {"corner"}, "corner takes 1 argument, got 0"},
                      UsageCase{"batch_with_argument", {"batch", "file.txt"},
                                "batch takes no arguments; it reads its commands from standard input"},
                      UsageCase{"help_with_argument", {"--help", "corner"}, "--help takes no arguments"},
                      UsageCase{"help_with_option", {"--format", "json", "-h"}, "-h takes no arguments"},
                      UsageCase{"help_with_version", {"--help", "--version"}, "--help takes no arguments"},
                      UsageCase{"version_with_argument", {"--version", "corner", "JJ"},
                                "--version takes no arguments"},
                      UsageCase{"version_with_option", {"--format", "tsv", "--version"}, "--version takes no arguments"},
                      UsageCase{"version_with_value", {"--version=2"}, "--version takes no value, got '--version=2'"},
                      UsageCase{"unknown_option", {"--metric", "distance", "JJ", "JK"}, "unknown option '--metric'"},
                      UsageCase{"option_without_value", {"distance", "JJ", "JK", "--method"},
                                "--method needs a value: window, iaru or wgs84"},
                      UsageCase{"bad_option_for_batch", {"--format", "yaml", "batch"},
                                "--format must be text, tsv or json, got 'yaml'"},
                      UsageCase{"options_without_command", {"--long-path"}, "no command given"},
                      UsageCase{"option_the_command_does_not_take", {"centre", "--method", "wgs84", "JJ"},
                                "--method applies only to distance"}),
    [](const auto &row) { return std::string(row.param.name); });

struct RunCase {
    const char *name;
    std::vector<std::string> args;
    const char *input;
    int status;
    const char *out;
    const char *err;
};

void PrintTo(const RunCase &c, std::ostream *os) { *os << c.name; }

class CalculatorRunTest : public ::testing::TestWithParam<RunCase> {};

// Results on standard output alone, reasons on standard error alone, and
// the status saying which happened.
TEST_P(CalculatorRunTest, SeparatesResultsFromReasons)
{
    const RunCase &c = GetParam();
    const ProcessResult r = runCalculator(c.args, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    NewForms, CalculatorRunTest,
    ::testing::Values(
        RunCase{"contest_distance", {"distance", "JO55WW", "JO65FR", "--method", "iaru"}, "", 0, "43.17 44 122.2\n", ""},
        RunCase{"negative_position_without_end_of_options", {"locator", "-33.9249,18.4241"}, "", 0, "JF96FB\n", ""},
        RunCase{"end_of_options", {"--precision", "8", "locator", "--", "-33.9249,18.4241"}, "", 0, "JF96FB08\n", ""},
        RunCase{"centre_json", {"--format=json", "centre", "JJ"}, "", 0,
                "{\"locator\":\"JJ\",\"lat\":5.000000,\"lon\":10.000000}\n", ""},
        RunCase{"bad_point", {"distance", "JO62QM", "JO62QZ"}, "", 2, "",
                "gridmark-calc: TO character 6 must be a letter from A to X, got 'Z' in 'JO62QZ'\n"},
        RunCase{"bad_position", {"locator", "91,0"}, "", 2, "",
                "gridmark-calc: POSITION latitude must be decimal degrees from -90 to 90, or up to 90 with N or S, "
                "got '91'\n"},
        RunCase{"batch_in_json", {"--format", "json", "batch"}, "corner JJ\n\ncorner JZ\n", 1,
                "{\"locator\":\"JJ\",\"lat\":0.000000,\"lon\":0.000000}\n\n"
                "{\"line\":3,\"error\":\"LOCATOR character 2 must be a letter from A to R, got 'Z' in 'JZ'\"}\n",
                ""},
        RunCase{"batch_options_after_the_command", {"batch", "--method", "wgs84", "--long-path"}, "distance 0,0 0,10\n",
                0, "1113.195 90.0 270.0 38961.822 270.0 90.0\n", ""},
        RunCase{"batch_comments_only", {"batch"}, "# nothing to do\n\n", 0, "# nothing to do\n\n", ""}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(CalculatorProgramTest, BatchKeepsLinesAlignedAndReportsBadLine)
{
    const ProcessResult r = runCalculator({"batch"}, "corner KG50EI\r\n"
                                                     "corner KG50EZ\r\n"
                                                     "distance 50 0 N 10 0 E 52 0 N 14 0 E");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, " 30\u00B0 20'E\t 29\u00B0 40'S\n"
                     "error: line 2: LOCATOR character 6 must be a letter from A to X, got 'Z' in 'KG50EZ'\n"
                     "357 222 50\n");
    EXPECT_EQ(r.err, "");
}

TEST(CalculatorProgramTest, OverlongLastLineWithoutEndIsOneBadLine)
{
    const ProcessResult r = runCalculator({"batch"}, "corner KG50EI\n" + std::string(5000, 'x'));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, " 30\u00B0 20'E\t 29\u00B0 40'S\n"
                     "error: line 2: line longer than 4096 characters\n");
    EXPECT_EQ(r.err, "");
}

TEST(CalculatorProgramTest, GoodBatchExitsZero)
{
    const ProcessResult r = runCalculator({"batch"}, "locator 0 0 1 s 0 0 1 w\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "II99XX\n");
}

// The version that project() names, as the window prints it too.
TEST(CalculatorVersionTest, PrintsTheProjectsVersion)
{
    const ProcessResult r = runCalculator({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "gridmark-calc " GRIDMARK_PROJECT_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

class CalculatorHelpTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CalculatorHelpTest, PrintsUsageOnStandardOutput)
{
    const ProcessResult r = runCalculator(GetParam());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, gridmark::cli::UsageText());
    EXPECT_NE(r.out.find("distance HLATDEG"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Help, CalculatorHelpTest,
                         ::testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                                           std::vector<std::string>{}),
                         [](const auto &row) {
                             return row.param.empty() ? std::string("no_arguments")
                                                      : row.param[0] == "-h" ? std::string("short") : "long";
                         });

std::string readAll(std::FILE *file)
{
    std::rewind(file);
    std::string text;
    for (int ch; (ch = std::fgetc(file)) != EOF;)
        text += static_cast<char>(ch);
    return text;
}

class CalculatorWriteFailureTest : public ::testing::TestWithParam<std::vector<std::string_view>> {};

// A full disk must not pass for success.
TEST_P(CalculatorWriteFailureTest, FullOutputIsReported)
{
    std::FILE *full = std::fopen("/dev/full", "w");
    if (!full)
        GTEST_SKIP() << "no /dev/full here";
    std::FILE *in = std::tmpfile();
    std::FILE *err = std::tmpfile();
    ASSERT_TRUE(in && err);
    std::fputs("corner KG50EI\n", in);
    std::rewind(in);

    const int status = gridmark::cli::RunProgram(GetParam(), in, full, err);
    EXPECT_EQ(status, gridmark::cli::ExitIoFailure);
    EXPECT_EQ(readAll(err), "gridmark-calc: cannot write standard output\n");
    std::fclose(full);
    std::fclose(in);
    std::fclose(err);
}

INSTANTIATE_TEST_SUITE_P(Commands, CalculatorWriteFailureTest,
                         ::testing::Values(std::vector<std::string_view>{"corner", "KG50EI"},
                                           std::vector<std::string_view>{"batch"},
                                           std::vector<std::string_view>{"--help"}),
                         [](const auto &row) { return std::string(row.param[0] == "--help" ? "help" : row.param[0]); });

} // namespace
