// The puzzle as a viewer meets it: a screen of the player shows a picture
// and starts PUZZLE.EXE, which the player finds beside itself; the script
// then plays the puzzle through the player, whose snapshots show it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <thread>

#include "puzzle/puzzle_state.h"
#include "scenario/player_scenario.h"
#include "scenario/puzzle_board.h"

namespace {

constexpr int kSeed = 7;

// A presentation of one screen: the board's picture, the puzzle, then a
// small square in colour 14 at the top-left corner, drawn once the puzzle
// has ended.
void WritePresentation(const TempDir& dir, const PuzzleBoard& b, const std::string& puzzleLine) {
    dir.Write("one.scr", BoardPicture(b) + puzzleLine + "\r\nO14\r\nRF0 0 5 5\r\n");
    dir.Write("kalder.cfg", "one.scr\r\n");
}

std::string PuzzleLine(int seed = kSeed) { return "s PUZZLE.EXE --seed " + std::to_string(seed) + " 1"; }

// The script's steps, one a line, then the two keys that end the player.
std::string Script(const std::vector<std::string>& steps) {
    std::string s;
    for (const std::string& step : steps) s += step + "\n";
    return s + "key Esc\nkey y\n";
}

RunResult Play(const TempDir& dir, const std::vector<std::string>& steps, std::vector<std::string> options = {}) {
    return RunPlayer(dir, Script(steps), {}, std::move(options));
}

bool IsPermutation(std::array<int, 32> board) {
    std::sort(board.begin(), board.end());
    for (int c = 0; c < 32; ++c) {
        if (board[static_cast<size_t>(c)] != c) return false;
    }
    return true;
}

std::array<int, 32> Identity() {
    std::array<int, 32> board{};
    std::iota(board.begin(), board.end(), 0);
    return board;
}

bool SameImage(const PngImage& a, const PngImage& b) {
    return a.width == b.width && a.height == b.height && a.indices == b.indices;
}

// The puzzle's scramble, worked out here with its own generator:
// `passes` passes, each cell exchanged with one drawn from 0 to 30.
std::array<int, 32> Scrambled(uint32_t seed, int passes) {
    ResetPuzzle();
    SeedRandom(seed);
    std::array<int, 32> board = Identity();
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < 32; ++i) std::swap(board[i], board[static_cast<size_t>(RandomBelow(31))]);
    }
    return board;
}

}  // namespace

TEST(Puzzle, Mode18HasPiecesOf80By120UnderTheInstructions) {
    TempDir dir;
    const PuzzleBoard& b = kMode18Board;
    WritePresentation(dir, b, PuzzleLine());
    RunResult r = Play(dir, {"snap panel.png", "click middle", "snap panel2.png", "key Space", "snap board.png",
                             "key Esc", "key y", "snap after.png"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The panel: white, a black frame 2 pixels in, eight lines of black
    // text; the picture whole around it. The middle button leaves it up.
    PngImage panel = Snapshot(dir, "panel.png");
    EXPECT_EQ(IndexAt(panel, 1, 1), 15);
    EXPECT_EQ(IndexAt(panel, 2, 70), 0);
    EXPECT_EQ(IndexAt(panel, 317, 70), 0);
    EXPECT_EQ(IndexAt(panel, 318, 70), 15);
    EXPECT_EQ(IndexAt(panel, 160, 139), 15);
    EXPECT_EQ(IndexAt(panel, 160, 137), 0);
    EXPECT_EQ(IndexAt(panel, 320, 70), FillOf(b, 4));
    EXPECT_EQ(IndexAt(panel, 100, 140), FillOf(b, 9));
    for (int line = 0; line < 8; ++line) {
        int ink = 0;
        for (int x = 8; x < 312; ++x) ink += IndexAt(panel, x, 12 + 16 * line) == 0;
        EXPECT_GT(ink, 0) << "line " << line << " of the instructions";
    }
    EXPECT_TRUE(SameImage(panel, Snapshot(dir, "panel2.png")));

    // The scramble: every cell shows a whole piece of 80 x 120, the
    // highlight on cell 0.
    PngImage board = Snapshot(dir, "board.png");
    const std::array<int, 32> scrambled = BoardIn(board, b);
    ASSERT_TRUE(IsPermutation(scrambled));
    EXPECT_NE(scrambled, Identity());
    EXPECT_EQ(scrambled, Scrambled(kSeed, 1)) << "mode 18 scrambles in one pass";
    for (int c = 1; c < 32; ++c) EXPECT_TRUE(CellHoldsWholePiece(board, b, c, scrambled[static_cast<size_t>(c)])) << c;
    EXPECT_EQ(HighlightedCell(board, b, 1), 0);
    // Depth 1: white on the edge, a line of the picture, black at 2.
    EXPECT_EQ(IndexAt(board, 40, 0), 15);
    EXPECT_EQ(IndexAt(board, 40, 1), FillOf(b, scrambled[0]));
    EXPECT_EQ(IndexAt(board, 40, 2), 0);
    EXPECT_EQ(IndexAt(board, 40, 3), FillOf(b, scrambled[0]));
    EXPECT_TRUE(CellHoldsWholePiece(board, b, 0, scrambled[0], 3));

    // On quitting the screen stays as the viewer left it (the highlight
    // gone), and the player goes on with its next command.
    PngImage after = Snapshot(dir, "after.png");
    EXPECT_EQ(IndexAt(after, 3, 3), 14);
    EXPECT_TRUE(CellHoldsWholePiece(after, b, 0, scrambled[0], 6));
    for (int c = 1; c < 24; ++c) EXPECT_TRUE(CellHoldsWholePiece(after, b, c, scrambled[static_cast<size_t>(c)])) << c;
}

TEST(Puzzle, Mode16LeavesTheTwoBottomRowsAndStepsFromItsCentre) {
    TempDir dir;
    const PuzzleBoard& b = kMode16Board;
    // Rows 348 and 349 belong to no piece: a dashed pattern on them.
    WritePresentation(dir, b, "O2\r\nRF0 348 639 349\r\nO13\r\nd0 348 639 348 43690\r\nd0 349 639 349 21845\r\n" +
                                  PuzzleLine());
    RunResult r = Play(dir, {"snap panel.png", "key Space", "snap board.png", "mouse 334 188", "snap still.png",
                             "mouse 335 173", "snap right.png", "mouse 319 189", "snap down.png", "key Enter",
                             "key Left", "key Enter", "snap moved.png", "key Esc", "key y"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage panel = Snapshot(dir, "panel.png");
    PngImage board = Snapshot(dir, "board.png");
    const std::array<int, 32> scrambled = BoardIn(board, b);
    ASSERT_TRUE(IsPermutation(scrambled));
    for (int c = 1; c < 32; ++c) EXPECT_TRUE(CellHoldsWholePiece(board, b, c, scrambled[static_cast<size_t>(c)])) << c;
    PngImage moved = Snapshot(dir, "moved.png");
    for (const PngImage* s : {&board, &moved}) {
        for (int y = 348; y < 350; ++y) {
            for (int x = 0; x < 640; ++x) ASSERT_EQ(IndexAt(*s, x, y), IndexAt(panel, x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(IndexAt(panel, 0, 348), 13);
    EXPECT_EQ(IndexAt(panel, 0, 349), 2);

    // The centre is (319, 173): 15 pixels from it are no step, 16 are.
    EXPECT_EQ(HighlightedCell(Snapshot(dir, "still.png"), b, 1), 0);
    EXPECT_EQ(HighlightedCell(Snapshot(dir, "right.png"), b, 1), 1);
    EXPECT_EQ(HighlightedCell(Snapshot(dir, "down.png"), b, 1), 9);
    // The piece of cell 9 carried to cell 8, and cell 8's piece to 9.
    std::array<int, 32> expected = scrambled;
    std::swap(expected[8], expected[9]);
    EXPECT_EQ(BoardIn(moved, b), expected);
    EXPECT_EQ(HighlightedCell(moved, b, 1), 8);
}

TEST(Puzzle, Mode19HasAHeavierHighlightAndFourPasses) {
    TempDir dir;
    const PuzzleBoard& b = kMode19Board;
    WritePresentation(dir, b, PuzzleLine());
    RunResult r = Play(dir, {"key Space", "snap board.png", "key Esc", "key y"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage board = Snapshot(dir, "board.png");
    EXPECT_EQ(board.width, 320);
    const std::array<int, 32> scrambled = BoardIn(board, b);
    EXPECT_EQ(scrambled, Scrambled(kSeed, 4));
    EXPECT_NE(scrambled, Scrambled(kSeed, 1));
    for (int c = 1; c < 32; ++c) EXPECT_TRUE(CellHoldsWholePiece(board, b, c, scrambled[static_cast<size_t>(c)])) << c;
    // Depth 2, inset 1: one white pixel on the edge, two black inside it.
    const int fill = FillOf(b, scrambled[0]);
    const int column[] = {IndexAt(board, 0, 25), IndexAt(board, 1, 25), IndexAt(board, 2, 25), IndexAt(board, 3, 25)};
    EXPECT_EQ(std::vector<int>(column, column + 4), (std::vector<int>{15, 0, 0, fill}));
    const int row[] = {IndexAt(board, 20, 49), IndexAt(board, 20, 48), IndexAt(board, 20, 47), IndexAt(board, 20, 46)};
    EXPECT_EQ(std::vector<int>(row, row + 4), (std::vector<int>{15, 0, 0, fill}));
}

// An arrow toward the board's edge leaves the selection where it is.
TEST(Puzzle, ArrowsStopAtTheEdges) {
    TempDir dir;
    const PuzzleBoard& b = kMode18Board;
    WritePresentation(dir, b, PuzzleLine());
    std::vector<std::string> steps = {"key Space", "key Left", "key Up", "snap corner.png", "key Down", "key Left",
                                      "snap eight.png"};
    for (int i = 0; i < 8; ++i) steps.push_back("key Right");
    steps.insert(steps.end(), {"snap fifteen.png", "key Down", "key Down", "key Down", "snap last.png", "key Esc",
                               "key y"});
    RunResult r = Play(dir, steps);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(HighlightedCell(Snapshot(dir, "corner.png"), b, 1), 0);
    EXPECT_EQ(HighlightedCell(Snapshot(dir, "eight.png"), b, 1), 8) << "Left at cell 8 went on to 7";
    EXPECT_EQ(HighlightedCell(Snapshot(dir, "fifteen.png"), b, 1), 15) << "Right at cell 15 went on to 16";
    EXPECT_EQ(HighlightedCell(Snapshot(dir, "last.png"), b, 1), 31);
}

// Enter, then Enter again: the dashed frame comes and goes, and nothing
// else changes.
TEST(Puzzle, EnterTwiceWithoutMovingChangesNothing) {
    TempDir dir;
    const PuzzleBoard& b = kMode18Board;
    WritePresentation(dir, b, PuzzleLine());
    RunResult r = Play(dir, {"key Space", "key Right", "snap before.png", "key Enter", "snap framed.png", "key Enter",
                             "snap after.png", "key Esc", "key y"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage before = Snapshot(dir, "before.png");
    PngImage framed = Snapshot(dir, "framed.png");
    EXPECT_TRUE(SameImage(before, Snapshot(dir, "after.png")));
    // Cell 1 framed: from each side's first pixel, four pixels left alone
    // and four drawn; white on the edge, black a pixel inside.
    // (The corners are drawn by the line that ends there.)
    const int fill = FillOf(b, BoardIn(before, b)[1]);
    const int x = 80;
    for (int i = 1; i < 17; ++i) {
        EXPECT_EQ(IndexAt(framed, x, i), i % 8 >= 4 ? 15 : fill) << "left edge, pixel " << i;
        EXPECT_EQ(IndexAt(framed, x + 1, 1 + i), i % 8 >= 4 ? 0 : fill) << "inner left line, pixel " << i;
        EXPECT_EQ(IndexAt(framed, x + i, 119), i % 8 >= 4 ? 15 : fill) << "bottom edge, pixel " << i;
    }
    EXPECT_EQ(HighlightedCell(framed, b, 1), -1);
}

// Esc while carrying drops the piece where the frame is, as Enter would,
// then asks; "no" goes back to choosing.
TEST(Puzzle, EscDropsTheCarriedPieceAndAsks) {
    TempDir dir;
    const PuzzleBoard& b = kMode18Board;
    WritePresentation(dir, b, PuzzleLine());
    RunResult r = Play(dir, {"key Space", "snap board.png", "key Enter", "key Right", "snap preview.png", "key Esc",
                             "snap asked.png", "key n", "snap back.png", "key Esc", "key y"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::array<int, 32> swapped = BoardIn(Snapshot(dir, "board.png"), b);
    std::swap(swapped[0], swapped[1]);
    PngImage preview = Snapshot(dir, "preview.png");
    EXPECT_EQ(PieceIn(preview, b, 0), swapped[0]);
    EXPECT_EQ(PieceIn(preview, b, 1), swapped[1]);
    PngImage asked = Snapshot(dir, "asked.png");
    EXPECT_EQ(IndexAt(asked, 319, 239 - 11), 1) << "no quit box";
    EXPECT_EQ(PieceIn(asked, b, 0), swapped[0]);
    PngImage back = Snapshot(dir, "back.png");
    EXPECT_EQ(BoardIn(back, b), swapped);
    EXPECT_EQ(HighlightedCell(back, b, 1), 1);
}

TEST(Puzzle, TheQuitBoxComesAndGoesAndOnlyYesQuits) {
    TempDir dir;
    const PuzzleBoard& b = kMode18Board;
    WritePresentation(dir, b, PuzzleLine());
    RunResult r = Play(dir, {"key Space", "snap before.png", "key Esc", "snap box.png", "key x", "key Down",
                             "click middle", "snap still.png", "key n", "snap out.png", "click right", "snap box2.png",
                             "click right", "wait 100", "snap out2.png", "key Esc", "key Enter", "wait 200", "snap after.png"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage before = Snapshot(dir, "before.png");
    PngImage box = Snapshot(dir, "box.png");
    const int cx = 319, cy = 239;
    EXPECT_EQ(IndexAt(box, cx - 52, cy - 12), 1);
    EXPECT_EQ(IndexAt(box, cx + 52, cy + 12), 1);
    EXPECT_EQ(IndexAt(box, cx - 50, cy - 10), 15);
    EXPECT_EQ(IndexAt(box, cx + 50, cy + 10), 15);
    EXPECT_EQ(IndexAt(box, cx - 49, cy - 9), 1);
    EXPECT_EQ(IndexAt(box, cx + 60, cy + 20), 0) << "the shadow";
    EXPECT_EQ(IndexAt(box, cx - 44, cy + 20), 0);
    EXPECT_EQ(IndexAt(box, cx - 45, cy + 20), IndexAt(before, cx - 45, cy + 20));
    EXPECT_EQ(IndexAt(box, cx + 61, cy - 5), IndexAt(before, cx + 61, cy - 5));
    int text = 0;
    for (int x = cx - 44; x < cx + 44; ++x) text += IndexAt(box, x, cy) == 15;
    EXPECT_GT(text, 10) << "no \"Quit? (y/n)\"";
    // Other keys and the middle button leave the question up; "n" takes
    // it away, leaving the screen as before; the right button asks again
    // and answers no; Enter answers yes.
    EXPECT_TRUE(SameImage(box, Snapshot(dir, "still.png")));
    EXPECT_TRUE(SameImage(before, Snapshot(dir, "out.png")));
    EXPECT_TRUE(SameImage(box, Snapshot(dir, "box2.png")));
    EXPECT_TRUE(SameImage(before, Snapshot(dir, "out2.png")));
    PngImage after = Snapshot(dir, "after.png");
    EXPECT_EQ(IndexAt(after, 3, 3), 14) << "the player did not go on";
    const std::array<int, 32> board = BoardIn(before, b);
    for (int c = 1; c < 8; ++c) EXPECT_TRUE(CellHoldsWholePiece(after, b, c, board[static_cast<size_t>(c)])) << c;
}

// The middle button neither moves, nor picks up, nor ends a wait.
TEST(Puzzle, TheMiddleButtonDoesNothing) {
    TempDir dir;
    const PuzzleBoard& b = kMode18Board;
    WritePresentation(dir, b, PuzzleLine());
    RunResult r = Play(dir, {"key Space", "snap before.png", "press middle", "wait 300", "snap held.png",
                             "release middle", "click middle", "snap after.png", "key Esc", "key y"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage before = Snapshot(dir, "before.png");
    EXPECT_TRUE(SameImage(before, Snapshot(dir, "held.png")));
    EXPECT_TRUE(SameImage(before, Snapshot(dir, "after.png")));
}

// Seeded, the scramble is known; the moves that undo it finish the game
// with three tones, and from then on every key asks the quit question.
TEST(Puzzle, ASolvedBoardPlaysThreeTones) {
    TempDir dir;
    const PuzzleBoard& b = kMode18Board;
    WritePresentation(dir, b, PuzzleLine());
    ASSERT_EQ(Play(dir, {"key Space", "snap board.png", "key Esc", "key y"}).exitCode, 0);
    const std::array<int, 32> scrambled = BoardIn(Snapshot(dir, "board.png"), b);
    ASSERT_TRUE(IsPermutation(scrambled));

    std::vector<std::string> steps = {"key Space"};
    for (const std::string& key : SolvingKeys(scrambled, 0)) steps.push_back("key " + key);
    steps.insert(steps.end(), {"wait 500", "snap solved.png", "click middle", "mouse 100 100", "snap finished.png",
                               "key x", "snap asked.png", "key n", "key Space", "key y"});
    RunResult r = Play(dir, steps, {"--tone-log", dir.File("tones.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dir.Read("tones.txt"), "1000 110\n2000 55\n4000 55\n");
    PngImage solved = Snapshot(dir, "solved.png");
    EXPECT_EQ(BoardIn(solved, b), Identity());
    // Finished: no highlight, and the middle button and movement ask
    // nothing; a key does.
    EXPECT_EQ(HighlightedCell(solved, b, 1), -1);
    EXPECT_TRUE(SameImage(solved, Snapshot(dir, "finished.png")));
    EXPECT_EQ(IndexAt(Snapshot(dir, "asked.png"), 319, 239 - 11), 1);
}

TEST(Puzzle, WithoutAnArgumentItEndsAtOnceAndTouchesNothing) {
    TempDir dir;
    const PuzzleBoard& b = kMode18Board;
    WritePresentation(dir, b, "s PUZZLE.EXE");
    ASSERT_EQ(Play(dir, {"snap with.png"}).exitCode, 0);
    WritePresentation(dir, b, "");
    ASSERT_EQ(Play(dir, {"snap without.png"}).exitCode, 0);
    EXPECT_TRUE(SameImage(Snapshot(dir, "with.png"), Snapshot(dir, "without.png")));
}

// SIGTERM while the puzzle runs, as the window's close button would: the
// player ends as it does from any wait, the resume file written, and the
// puzzle with it.
TEST(Puzzle, ASignalWhileItRunsEndsThePlayerAndThePuzzle) {
    TempDir dir;
    WritePresentation(dir, kMode18Board, PuzzleLine());
    dir.Write("script.txt", "key Space\nsnap running.png\nwait 100000\n");
    const std::string kalder = BinPath("kalder");
    const pid_t player = fork();
    if (player == 0) {
        if (chdir(dir.path().c_str()) != 0) _exit(127);
        const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        execl(kalder.c_str(), kalder.c_str(), "--headless", "--script", "script.txt", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(player, 0);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (access(dir.File("running.png").c_str(), F_OK) != 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The puzzle is the player's one child.
    std::ifstream children("/proc/" + std::to_string(player) + "/task/" + std::to_string(player) + "/children");
    pid_t puzzle = 0;
    children >> puzzle;
    EXPECT_GT(puzzle, 0) << "the puzzle is not running";
    const auto sent = Clock::now();
    kill(player, SIGTERM);
    int status = 0;
    waitpid(player, &status, 0);
    const long took = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count());
    ASSERT_TRUE(WIFEXITED(status)) << dir.Read("out.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.Read("out.txt");
    EXPECT_EQ(dir.Read("resume"), "1\r\n");
    EXPECT_TRUE(puzzle <= 0 || (kill(puzzle, 0) != 0 && errno == ESRCH)) << "the puzzle outlived the player";
    // Well under half a second on a quiet machine; the bound leaves room
    // for a loaded one.
    EXPECT_LT(took, 3000);
    std::printf("the player and the puzzle ended %ld ms after SIGTERM\n", took);
}
