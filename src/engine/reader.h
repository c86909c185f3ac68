// The screen file reader: one file at a time, taken in 16 384-byte blocks
// into Reader().ReadBuffer, handed out a line at a time in
// Engine().ScreenLine.
//
// A line ends after a carriage return, after a line feed that does not
// follow a carriage return (files made on Linux), or at the file's end; the
// line feed of a CR LF pair is dropped. A line keeps its first 100
// characters; the rest up to its end is read and dropped. A file longer
// than 2 bytes whose first byte is 0xD1 is scrambled: every character of a
// line (not CR or LF) goes through UnscrambleByte once the line is read.
// BytesLeft counts every byte consumed, line ends included.
#pragma once

// Opens the file Engine().ScreenFileName names (found without regard to
// letter case when it does not exist as written). A file that cannot be
// opened reads as empty (BytesLeft 0). Clears AnswerAsked and any replay;
// sets ScreenLine to two blanks and the kit colour to 15 after a good open.
void OpenScreenFile();
// Closes the file and frees the buffer.
void CloseScreenFile();
// The next line into ScreenLine; an empty ScreenLine at the file's end.
void ReadScreenLine();
// Positions the file at its first unconsumed byte (size - BytesLeft) so the
// next byte is read from the file. During a loop replay, which reads the
// buffer and not the file, it does nothing.
void ResyncReader();
// Gives up the buffer while the file stays open (its memory is kept for
// the next hold). During a loop replay the buffer holds the text being
// replayed, so it stays held.
void ReleaseReadBuffer();
// Takes the buffer again and resynchronises. Together with
// ReleaseReadBuffer it never changes what is read next; during a replay it
// does nothing.
void RestoreReadBuffer();
// For the "l" loop: the next line is read again from the second byte of the
// buffer (the first counts as consumed), without counting or refilling.
void ReplayFromBufferStart();
