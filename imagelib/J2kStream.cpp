// JPEG-2000 through OpenJPEG, reading and writing a CDibFile through
// OpenJPEG's own stream procedures.
#include "ComponentImage.h"
#include "DibFile.h"
#include "J2kClaims.h"
#include "WorkProgress.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// OpenJPEG counts positions from where it started on the stream.
struct J2kStreamState {
    CDibFile* file;
    LONG base;
};

OPJ_SIZE_T J2kStreamRead(void* buffer, OPJ_SIZE_T n, void* user)
{
    J2kStreamState* s = static_cast<J2kStreamState*>(user);
    size_t got = s->file->Read(buffer, 1, n);
    return got ? (OPJ_SIZE_T)got : (OPJ_SIZE_T)-1;
}

OPJ_SIZE_T J2kStreamWrite(void* buffer, OPJ_SIZE_T n, void* user)
{
    J2kStreamState* s = static_cast<J2kStreamState*>(user);
    // A short write is an error to OpenJPEG only as -1; 0 would make it retry.
    return s->file->Write(buffer, 1, n) == n ? n : (OPJ_SIZE_T)-1;
}

OPJ_OFF_T J2kStreamSkip(OPJ_OFF_T n, void* user)
{
    J2kStreamState* s = static_cast<J2kStreamState*>(user);
    if (n < -0x7FFFFFFFLL || n > 0x7FFFFFFFLL || !s->file->Seek((LONG)n, 1)) return -1;
    return n;
}

OPJ_BOOL J2kStreamSeek(OPJ_OFF_T position, void* user)
{
    J2kStreamState* s = static_cast<J2kStreamState*>(user);
    if (position < 0 || position > 0x7FFFFFFFLL - s->base) return OPJ_FALSE;
    return s->file->Seek(s->base + (LONG)position, 0) ? OPJ_TRUE : OPJ_FALSE;
}

void J2kQuiet(const char*, void*) {}

// The OpenJPEG objects of one call, released however it ends.
struct J2kSession {
    J2kStreamState state;
    opj_stream_t* stream = nullptr;
    opj_codec_t* codec = nullptr;
    opj_image_t* image = nullptr;

    J2kSession(CDibFile* file, bool input) : state{file, file->Tell()}
    {
        stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, input ? OPJ_TRUE : OPJ_FALSE);
        if (!stream) return;
        opj_stream_set_user_data(stream, &state, nullptr);
        if (input) {
            LONG size = file->Size();
            opj_stream_set_user_data_length(stream, size > state.base ? (OPJ_UINT64)(size - state.base) : 0);
            opj_stream_set_read_function(stream, J2kStreamRead);
        } else {
            opj_stream_set_write_function(stream, J2kStreamWrite);
        }
        opj_stream_set_skip_function(stream, J2kStreamSkip);
        opj_stream_set_seek_function(stream, J2kStreamSeek);
    }
    ~J2kSession()
    {
        if (image) opj_image_destroy(image);
        if (codec) opj_destroy_codec(codec);
        if (stream) opj_stream_destroy(stream);
    }
    J2kSession(const J2kSession&) = delete;
    J2kSession& operator=(const J2kSession&) = delete;

    void Quiet()
    {
        opj_set_info_handler(codec, J2kQuiet, nullptr);
        opj_set_warning_handler(codec, J2kQuiet, nullptr);
        opj_set_error_handler(codec, J2kQuiet, nullptr);
    }
};

// The codec tells nothing of its progress while it decodes or codes a
// tile: a picture is read in bands of rows, and written in tiles, each
// reported as it is done. Tiles half as high as wide give a tiled file's
// reading (by rows of tiles) as many bands as a single tile's.
const uint64_t kJ2kBands = 16;
const OPJ_UINT32 kJ2kTileWidth = 512;
const OPJ_UINT32 kJ2kTileHeight = 256;

// A session on the file from `base` that has read the picture's header.
std::unique_ptr<J2kSession> OpenToRead(CDibFile* file, LONG base, bool codestream)
{
    if (!file->Seek(base, 0)) throw "error: cannot open standard input";
    auto s = std::make_unique<J2kSession>(file, true);
    if (!s->stream) throw "error: cannot open standard input";
    s->codec = opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    if (!s->codec) throw kComponentReadError;
    s->Quiet();
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(s->codec, &parameters) || !opj_read_header(s->stream, s->codec, &s->image) || !s->image)
        throw kComponentReadError;
    return s;
}

// The rows of the reference grid where the bands of the picture meet, its
// top and bottom included. A tiled picture's bands are whole rows of tiles:
// the codec decodes an area of such a picture once, so each band has a
// session of its own. A palette is expanded into planes as the codec
// decodes, which an area cannot be: such a picture is one band.
std::vector<DWORD> BandEdges(const J2kClaims& c)
{
    std::vector<DWORD> edges{c.y0};
    const bool tiled = J2kTileCount(c) > 1;
    const uint64_t units = tiled ? (uint64_t(c.y1) - c.tileY0 + c.tileHeight - 1) / c.tileHeight : c.y1 - c.y0;
    const uint64_t bands =
        c.paletteChannels || c.x1 > 0x7FFFFFFF || c.y1 > 0x7FFFFFFF ? 1 : std::min(kJ2kBands, units);
    for (uint64_t k = 1; k < bands; ++k) {
        const uint64_t at = tiled ? c.tileY0 + c.tileHeight * (units * k / bands) : c.y0 + units * k / bands;
        if (at > edges.back() && at < c.y1) edges.push_back(DWORD(at));
    }
    edges.push_back(c.y1);
    return edges;
}

OPJ_UINT32 CeilDiv(OPJ_UINT32 a, OPJ_UINT32 b) { return OPJ_UINT32((uint64_t(a) + b - 1) / b); }

}  // namespace

void ReadJpeg2000(CDibFile* file, ComponentImage& out, bool codestream)
{
    // OpenJPEG allocates for every tile as it reads the header, and walks
    // every packet and allocates for every sample as it decodes: claims are
    // weighed before it sees them. Tiles and packets without their bytes
    // cannot be in the input; a picture of zeros codes to a few bytes, so
    // what its samples cost is bounded by a budget instead.
    const J2kClaims claims = ReadJ2kClaims(file, codestream);
    if (claims.components.size() > 64) throw "error: too much components";
    if (J2kPacketCount(claims, claims.codestreamBytes) > claims.codestreamBytes) throw kComponentReadError;
    if (J2kDecodeBytes(claims) > kJ2kDecodeBudget) throw "Can't allocate memory";

    const LONG base = file->Tell();
    const std::vector<DWORD> edges = BandEdges(claims);
    const bool tiled = J2kTileCount(claims) > 1;
    std::unique_ptr<J2kSession> s;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        if (!s || tiled) {
            s.reset();
            s = OpenToRead(file, base, codestream);
        }
        if (edges.size() > 2 && !opj_set_decode_area(s->codec, s->image, OPJ_INT32(claims.x0), OPJ_INT32(edges[band]),
                                                     OPJ_INT32(claims.x1), OPJ_INT32(edges[band + 1])))
            throw kComponentReadError;
        if (!opj_decode(s->codec, s->stream, s->image)) throw kComponentReadError;
        if (band == 0) {
            for (OPJ_UINT32 c = 0; c < s->image->numcomps; ++c) {
                const opj_image_comp_t& comp = s->image->comps[c];
                if (comp.dy == 0) throw kComponentReadError;
                AddPlane(out, comp.w, CeilDiv(claims.y1, comp.dy) - CeilDiv(claims.y0, comp.dy), (int)comp.prec,
                         comp.sgnd != 0);
            }
        }
        if (s->image->numcomps != out.planes.size()) throw kComponentReadError;
        // Each band's planes leave the codec as they are copied, so the
        // picture is never held twice.
        for (OPJ_UINT32 c = 0; c < s->image->numcomps; ++c) {
            opj_image_comp_t& comp = s->image->comps[c];
            ComponentPlane& plane = out.planes[c];
            const OPJ_UINT32 first = comp.dy ? CeilDiv(claims.y0, comp.dy) : 0;
            if (!comp.data || !comp.dy || comp.w != plane.width || comp.y0 < first ||
                uint64_t(comp.y0 - first) + comp.h > plane.height)
                throw kComponentReadError;
            memcpy(&plane.samples[size_t(comp.y0 - first) * plane.width], comp.data,
                   size_t(comp.w) * comp.h * sizeof(int32_t));
            opj_image_data_free(comp.data);
            comp.data = nullptr;
        }
        if ((tiled || band + 2 == edges.size()) && !opj_end_decompress(s->codec, s->stream))
            throw kComponentReadError;
        ReportWorkShare(edges[band + 1] - claims.y0, claims.y1 - claims.y0);
    }
    // YCC colour of equal-sized planes is turned to RGB.
    if (s->image->color_space == OPJ_CLRSPC_SYCC && out.planes.size() == 3 && out.planes[0].precision <= 8 &&
        out.planes[1].width == out.planes[0].width && out.planes[1].height == out.planes[0].height &&
        out.planes[2].width == out.planes[0].width && out.planes[2].height == out.planes[0].height) {
        const int offset = 1 << (out.planes[0].precision - 1);
        const int top = (1 << out.planes[0].precision) - 1;
        auto clamp = [top](double v) { return (int32_t)(v < 0 ? 0 : v > top ? top : v + 0.5); };
        for (size_t i = 0; i < out.planes[0].samples.size(); ++i) {
            const double y = out.planes[0].samples[i];
            const double cb = out.planes[1].samples[i] - (out.planes[1].isSigned ? 0 : offset);
            const double cr = out.planes[2].samples[i] - (out.planes[2].isSigned ? 0 : offset);
            out.planes[0].samples[i] = clamp(y + 1.402 * cr);
            out.planes[1].samples[i] = clamp(y - 0.344136 * cb - 0.714136 * cr);
            out.planes[2].samples[i] = clamp(y + 1.772 * cb);
        }
        out.planes[1].isSigned = out.planes[2].isSigned = false;
    }
}

void WriteJpeg2000(CDibFile* file, const ComponentImage& in, bool codestream, double rate)
{
    J2kSession s(file, false);
    if (!s.stream) throw "error: cannot open standard output";
    const OPJ_UINT32 count = (OPJ_UINT32)in.planes.size();
    opj_image_cmptparm_t parameters[3];
    memset(parameters, 0, sizeof parameters);
    for (OPJ_UINT32 c = 0; c < count; ++c) {
        parameters[c].dx = parameters[c].dy = 1;
        parameters[c].w = in.planes[c].width;
        parameters[c].h = in.planes[c].height;
        parameters[c].prec = 8;
    }
    // The samples are handed over a tile at a time.
    s.image = opj_image_tile_create(count, parameters, count == 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
    if (!s.image) throw "error : jas_image_create";
    const OPJ_UINT32 width = in.planes[0].width, height = in.planes[0].height;
    s.image->x1 = width;
    s.image->y1 = height;

    s.codec = opj_create_compress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    if (!s.codec) throw kComponentWriteError;
    s.Quiet();
    opj_cparameters_t cp;
    opj_set_default_encoder_parameters(&cp);
    cp.tcp_numlayers = 1;
    cp.cp_disto_alloc = 1;
    // The rate keeps that fraction of the raw size; below 1 it is a ratio.
    cp.tcp_rates[0] = rate >= 1.0 ? 0.0f : (float)(1.0 / (rate > 0.01 ? rate : 0.01));
    // Tiles of a large picture also code faster than one whole, and the file
    // is larger by two thousandths.
    cp.tile_size_on = OPJ_TRUE;
    cp.cp_tdx = kJ2kTileWidth;
    cp.cp_tdy = kJ2kTileHeight;
    // Small pictures need fewer resolution levels than the default.
    const OPJ_UINT32 smallest = std::min({width, height, kJ2kTileHeight});
    while (cp.numresolution > 1 && (smallest >> (cp.numresolution - 1)) == 0) --cp.numresolution;
    if (!opj_setup_encoder(s.codec, &cp, s.image) || !opj_start_compress(s.codec, s.image, s.stream))
        throw kComponentWriteError;
    // A tile's samples, plane after plane, a byte each.
    const OPJ_UINT32 across = CeilDiv(width, kJ2kTileWidth), down = CeilDiv(height, kJ2kTileHeight);
    std::vector<OPJ_BYTE> tile;
    for (OPJ_UINT32 t = 0; t < across * down; ++t) {
        const OPJ_UINT32 left = t % across * kJ2kTileWidth, top = t / across * kJ2kTileHeight;
        const OPJ_UINT32 right = std::min(width, left + kJ2kTileWidth);
        const OPJ_UINT32 bottom = std::min(height, top + kJ2kTileHeight);
        tile.clear();
        for (const ComponentPlane& plane : in.planes)
            for (OPJ_UINT32 y = top; y < bottom; ++y) {
                const int32_t* row = &plane.samples[size_t(y) * width];
                tile.insert(tile.end(), row + left, row + right);
            }
        if (!opj_write_tile(s.codec, t, tile.data(), OPJ_UINT32(tile.size()), s.stream)) throw kComponentWriteError;
        ReportWorkShare(t + 1, across * down);
    }
    if (!opj_end_compress(s.codec, s.stream)) throw kComponentWriteError;
    if (!file->Flush()) throw kComponentWriteError;
}
