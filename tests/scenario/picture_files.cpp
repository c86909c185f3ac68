/*
 * Builds picture files in memory from a known TestPicture, so a test can compare a snapshot with
 * the pixels and colours it started from. SixteenColourPicture makes the picture, and the two
 * encoders turn it into PCX or GIF bytes held in a string. The PCX path splits each row into bit
 * planes and run-codes them behind a 128-byte header; the GIF path lets giflib compress the rows
 * and collects its output through a callback.
 */
#include "scenario/picture_files.h"

#include <gif_lib.h>

#include <cstring>

namespace {

// The 16 default colours as 8-bit RGB.
constexpr std::array<Rgb888, 16> kDefaultColours = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

void PutWord(std::string& s, size_t at, int value) {
    s[at] = static_cast<char>(value & 0xFF);
    s[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Run-length coding of one plane line: runs of up to 63, and single bytes
// of 0xC0 and above as runs of one.
void AppendRuns(std::string& out, const std::vector<uint8_t>& line) {
    // The count sits in the low six bits under 0xC0, hence the limit of 63: 100 equal bytes v
    // become 0xFF v, 0xE5 v. A lone 0x80 stays one byte, while a lone 0xFF becomes 0xC1 0xFF.
    for (size_t i = 0; i < line.size();) {
        size_t run = 1;
        while (i + run < line.size() && line[i + run] == line[i] && run < 63) ++run;
        if (run > 1 || line[i] >= 0xC0) out.push_back(static_cast<char>(0xC0 | run));
        out.push_back(static_cast<char>(line[i]));
        i += run;
    }
}

// GIF output into a string, through giflib's write callback.
int AppendToString(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes),
                                                     static_cast<size_t>(count));
    // giflib takes a count smaller than it asked for as a failed write.
    return count;
}

}  // namespace

TestPicture SixteenColourPicture() {
    TestPicture p;
    p.width = 40;
    p.height = 30;
    for (int y = 0; y < p.height; ++y) {
        // Rows are appended top to bottom, the order At() indexes. Pixel (12, 7) gets 2 + 1 * 3 =
        // 5.
        for (int x = 0; x < p.width; ++x) p.pixels.push_back(static_cast<uint8_t>((x / 5 + (y / 5) * 3) % 16));
    }
    for (int i = 0; i < 16; ++i) p.palette[static_cast<size_t>(i)] = kDefaultColours[static_cast<size_t>(15 - i)];
    return p;
}

std::string FourPlanePcx(const TestPicture& picture, int storedX, int storedY) {
    // Width 40 needs 5 bytes, rounded up to 6; width 30 needs 4 and stays at 4.
    int bytesPerLine = ((picture.width + 7) / 8 + 1) & ~1;  // even, as paint programs wrote it
    std::string out(128, '\0');
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version
    out[2] = 1;   // run-length coded
    out[3] = 1;   // bits per pixel and plane
    PutWord(out, 4, storedX);
    PutWord(out, 6, storedY);
    // The far corner is inclusive: 40 pixels stored from x = 200 end at 239.
    PutWord(out, 8, storedX + picture.width - 1);
    PutWord(out, 10, storedY + picture.height - 1);
    PutWord(out, 12, 75);
    PutWord(out, 14, 75);
    for (int i = 0; i < 16; ++i) {
        const Rgb888& c = picture.palette[static_cast<size_t>(i)];
        out[16 + 3 * i] = static_cast<char>(c.r);
        out[17 + 3 * i] = static_cast<char>(c.g);
        out[18 + 3 * i] = static_cast<char>(c.b);
    }
    out[65] = 4;  // planes
    PutWord(out, 66, bytesPerLine);
    PutWord(out, 68, 1);  // colour palette
    for (int y = 0; y < picture.height; ++y) {
        for (int plane = 0; plane < 4; ++plane) {
            std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine), 0);
            for (int x = 0; x < picture.width; ++x) {
                // Plane 0 carries the lowest bit of the index, and the leftmost pixel is the top
                // bit of its byte. Colour 5 at x = 10 sets 0x20 in byte 1 of planes 0 and 2.
                if ((picture.At(x, y) >> plane) & 1) line[static_cast<size_t>(x / 8)] |= 0x80 >> (x % 8);
            }
            AppendRuns(out, line);
        }
    }
    return out;
}

std::string SixteenColourGif(const TestPicture& picture) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendToString, &error);
    if (!gif) return {};
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb888& c = picture.palette[static_cast<size_t>(i)];
        colours[i] = {c.r, c.g, c.b};
    }
    ColorMapObject* map = GifMakeMapObject(16, colours);
    bool ok = EGifPutScreenDesc(gif, picture.width, picture.height, 4, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(picture.width));
    for (int y = 0; ok && y < picture.height; ++y) {
        // EGifPutLine wants a writable line, so each row is copied out of the const picture.
        std::memcpy(line.data(), &picture.pixels[static_cast<size_t>(y * picture.width)], line.size());
        ok = EGifPutLine(gif, line.data(), picture.width) == GIF_OK;
    }
    GifFreeMapObject(map);
    // Closing writes the GIF trailer through the callback, so `out` is complete only after this
    // call.
    EGifCloseFile(gif, &error);
    return ok ? out : std::string();
}
