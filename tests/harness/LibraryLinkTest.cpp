// Proves that each image library the codecs use is linked and callable in
// this build.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

TEST(LibraryLink, JpegCreatesAndDestroysADecompressor)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager has to be set before the create call, which reports its own failures
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    EXPECT_EQ(cinfo.global_state, 200);  // DSTATE_START
    jpeg_destroy_decompress(&cinfo);
}

TEST(LibraryLink, PngAndZlibReportTheirVersions)
{
    // libpng packs its version as major * 10000 + minor * 100 + release, so 10600 is 1.6.0.
    // Calling the function, not reading the header's macro, is what needs the linked library.
    EXPECT_GE(png_access_version_number(), 10600u);
    EXPECT_EQ(std::strncmp(zlibVersion(), "1.", 2), 0);
}

TEST(LibraryLink, TiffReportsItsVersion)
{
    EXPECT_NE(std::strstr(TIFFGetVersion(), "LIBTIFF"), nullptr);
}

TEST(LibraryLink, OpenJpegCreatesACodec)
{
    EXPECT_EQ(std::strncmp(opj_version(), "2.", 2), 0);
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_JP2);
    ASSERT_NE(codec, nullptr);
    opj_destroy_codec(codec);
}
