// JPEG reading and writing over CDibFile through libjpeg.
#include "DibImageJPG.h"
#include "DibFormat.h"
#include "DibIOFile.h"
#include "DibReader.h"
#include "JpegStream.h"

#include <jerror.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Every block of a Huffman-coded scan takes at least a one-bit DC code and,
// unless the file is progressive, a one-bit end of block. Blocks the rest of
// the data cannot hold are a false size, refused before the picture and the
// library's buffers are allocated; a cut-short photo stays far above this
// and decodes as far as its data goes. Arithmetic-coded files are held to the
// same measure: they fall below it only for flat pictures thousands of times
// larger than their file.
uint64_t BlockCount(j_decompress_ptr cinfo)
{
    uint64_t blocks = 0;
    for (int c = 0; c < cinfo->num_components; ++c)
        blocks += (uint64_t)cinfo->comp_info[c].width_in_blocks * cinfo->comp_info[c].height_in_blocks;
    return blocks;
}

void RefuseFalseSize(j_decompress_ptr cinfo, CDibFile* file)
{
    const uint64_t blocks = BlockCount(cinfo);
    const uint64_t leastBits = blocks * (cinfo->progressive_mode ? 1 : 2);
    const uint64_t remaining = cinfo->src->bytes_in_buffer + (uint64_t)CDibReader(file, NULL).Remaining();
    if (LeastBytesFor(leastBits, 8) > remaining) ERREXIT(cinfo, JWRN_JPEG_EOF);
}

}  // namespace

CDibImageJPG::CDibImageJPG() : CDibImage(kDibJpeg), m_exif() {}

CDibImageJPG::CDibImageJPG(const CDibImageJPG& src) : CDibImage(src), m_exif(src.m_exif) {}

CDibImageJPG& CDibImageJPG::operator=(const CDibImageJPG& src)
{
    if (this != &src) {
        CDibImage::operator=(src);
        m_exif = src.m_exif;
    }
    return *this;
}

bool CDibImageJPG::DecodeExif(CDibFile* stream)
{
    if (!stream) return false;
    LONG start = stream->Tell();
    // Nothing of an earlier file may linger in the record.
    m_exif = ExifRecord();
    {
        CExifReader reader(&m_exif);
        reader.ReadSections(stream);
    }
    // The reader's buffered segments are gone with it.
    m_exif.thumbnail = NULL;
    stream->Seek(start, 0);
    return m_exif.isExif;
}

bool CDibImageJPG::DecodeExif(FILE* fp)
{
    CDibIOFile file(fp);
    return DecodeExif(fp ? &file : NULL);
}

bool CDibImageJPG::Decode(FILE* fp)
{
    CDibIOFile file(fp);
    return Decode(fp ? &file : NULL);
}

bool CDibImageJPG::DecodeReduced(FILE* fp, DWORD box)
{
    CDibIOFile file(fp);
    return DecodeReduced(fp ? &file : NULL, box);
}

bool CDibImageJPG::Encode(FILE* fp)
{
    CDibIOFile file(fp);
    return Encode(fp ? &file : NULL);
}

bool CDibImageJPG::Decode(CDibFile* stream) { return DecodeReduced(stream, 0); }

bool CDibImageJPG::DecodeReduced(CDibFile* stream, DWORD box)
{
    if (!stream) return false;
    const bool haveExif = DecodeExif(stream);
    JpegStreamManager manager(stream);
    if (!manager.buffer) {
        CopyErrorText(info.lastError, "CDibImage::Create can't allocate memory");
        return false;
    }
    return DecodeRows(&manager, haveExif, box);
}

bool CDibImageJPG::DecodeRows(JpegStreamManager* manager, bool haveExif, DWORD box)
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    cinfo.err = JpegInitErrorManager(&err, info.lastError);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    manager->AttachSource(&cinfo);
    jpeg_read_header(&cinfo, TRUE);
    RefuseFalseSize(&cinfo, manager->file);
    // The library's large buffers (a progressive file's coefficients, 128
    // bytes a block) are held to what this picture needs, with room for rows.
    const uint64_t memoryCap = SaturatingProduct({BlockCount(&cinfo), 128}) + (64u << 20);
    cinfo.mem->max_memory_to_use = memoryCap < (uint64_t)LONG_MAX ? (long)memoryCap : LONG_MAX;
    const JDIMENSION larger = cinfo.image_width > cinfo.image_height ? cinfo.image_width : cinfo.image_height;
    for (unsigned denom = 8; box > 0 && denom > 1; denom /= 2) {
        if (larger / denom < box) continue;
        cinfo.scale_num = 1;
        cinfo.scale_denom = denom;
        break;
    }
    const int components = cinfo.num_components;
    if (components == 3 && cinfo.jpeg_color_space == JCS_YCbCr) {
#ifdef JCS_EXTENSIONS
        // The library hands the rows over in the bitmap's own B,G,R order.
        cinfo.out_color_space = JCS_EXT_BGR;
#endif
    }
    jpeg_start_decompress(&cinfo);
    const int outComponents = cinfo.output_components;
    if (outComponents != 1 && outComponents != 3 && outComponents != 4)
        ERREXIT(&cinfo, JERR_CONVERSION_NOTIMPL);

    if (!Create(cinfo.output_width, cinfo.output_height, 8 * outComponents, 3)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    bool dpiSet[2] = {false, false};
    if (haveExif) {
        // A resolution no integer holds sets nothing.
        if (m_exif.xResolution != 0 && m_exif.resolutionUnit != 0)
            dpiSet[0] = ExifInteger(m_exif.xResolution / m_exif.resolutionUnit, &info.xDPI);
        if (m_exif.yResolution != 0 && m_exif.resolutionUnit != 0)
            dpiSet[1] = ExifInteger(m_exif.yResolution / m_exif.resolutionUnit, &info.yDPI);
    } else if (cinfo.saw_JFIF_marker) {
        if (cinfo.density_unit == 2) {
            info.xDPI = (LONG)floor(cinfo.X_density * 2.54 + 0.5);
            info.yDPI = (LONG)floor(cinfo.Y_density * 2.54 + 0.5);
        } else {
            info.xDPI = cinfo.X_density;
            info.yDPI = cinfo.Y_density;
        }
        dpiSet[0] = dpiSet[1] = true;
    }
    if (dpiSet[0]) SetXDPI(info.xDPI);
    if (dpiSet[1]) SetYDPI(info.yDPI);

    if (cinfo.out_color_space == JCS_GRAYSCALE) {
        SetGrayPalette();
    }

    const JDIMENSION width = cinfo.output_width;
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)((j_common_ptr)&cinfo, JPOOL_IMAGE,
                                                width * outComponents, 1);
    const bool swapRgb = outComponents == 3 && cinfo.out_color_space == JCS_RGB;
    while (cinfo.output_scanline < cinfo.output_height) {
        if (info.escape) {
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
        BYTE* dst = GetBits(cinfo.output_height - 1 - cinfo.output_scanline);
        if (outComponents != 4 && !swapRgb) {
            // Rows already in the bitmap's layout go straight into it.
            JSAMPROW direct = dst;
            jpeg_read_scanlines(&cinfo, &direct, 1);
            continue;
        }
        jpeg_read_scanlines(&cinfo, row, 1);
        const BYTE* src = row[0];
        if (outComponents == 4) {
            // Adobe CMYK is stored inverted: 255 is no ink.
            for (JDIMENSION x = 0; x < width; ++x, src += 4, dst += 3) {
                dst[0] = (BYTE)(src[3] * src[2] / 255);
                dst[1] = (BYTE)(src[3] * src[1] / 255);
                dst[2] = (BYTE)(src[3] * src[0] / 255);
            }
        } else {
            for (JDIMENSION x = 0; x < width; ++x, src += 3, dst += 3) {
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool CDibImageJPG::Encode(CDibFile* stream)
{
    if (EncodeSafeCheck(stream)) return false;
    if (head.biClrUsed != 0 && !IsGrayScale()) {
        CopyErrorText(info.lastError, "JPEG can save only RGB or GreyScale images");
        return false;
    }
    JpegStreamManager manager(stream);
    if (!manager.buffer) {
        CopyErrorText(info.lastError, "CDibImage::Create can't allocate memory");
        return false;
    }
    return EncodeRows(&manager);
}

bool CDibImageJPG::EncodeRows(JpegStreamManager* manager)
{
    jpeg_compress_struct cinfo;
    JpegErrorManager err;
    cinfo.err = JpegInitErrorManager(&err, info.lastError);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    manager->AttachDestination(&cinfo);

    const bool grey = head.biClrUsed != 0;
    const DWORD width = head.biWidth, height = head.biHeight;
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = grey ? 1 : 3;
#ifdef JCS_EXTENSIONS
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
#else
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
#endif
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, info.jpegQuality, TRUE);
    cinfo.density_unit = 1;
    cinfo.X_density = (UINT16)info.xDPI;
    cinfo.Y_density = (UINT16)info.yDPI;
    jpeg_start_compress(&cinfo, TRUE);

    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)((j_common_ptr)&cinfo, JPOOL_IMAGE,
                                                info.effWidth + 8 + width, 1);
    const WORD bpp = head.biBitCount;
    for (DWORD y = height; y-- > 0;) {
        const BYTE* src = GetBits(y);
        BYTE* dst = row[0];
        if (bpp == 1 || bpp == 4) {
            // Packed grey-ramp pixels become one sample each: the index is the level.
            for (DWORD x = 0; x < width; ++x)
                dst[x] = bpp == 1 ? (src[x >> 3] >> (7 - (x & 7))) & 1
                                  : (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
        } else {
            memcpy(dst, src, info.effWidth);
#ifndef JCS_EXTENSIONS
            if (!grey)
                for (DWORD x = 0; x < width; ++x) std::swap(dst[3 * x], dst[3 * x + 2]);
#endif
        }
        jpeg_write_scanlines(&cinfo, row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}
