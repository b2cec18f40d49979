// CDibImage: conversions of single colours between RGB and HSL, YUV, YIQ and
// CIE XYZ (the formulas are in DibColorSpaceMath.h).
#include "DibImage.h"
#include "DibColorSpaceMath.h"

RGBQUAD CDibImage::RGBtoHSL(RGBQUAD rgb) { return colorspace::RGBtoHSL(rgb); }
float CDibImage::HueToRGB(float m1, float m2, float hue) { return colorspace::HueToRGB(m1, m2, hue); }
RGBQUAD CDibImage::HSLtoRGB(RGBQUAD hsl) { return colorspace::HSLtoRGB(hsl); }
RGBQUAD CDibImage::HSLtoRGB(COLORREF hsl) { return colorspace::HSLtoRGB(RGBtoRGBQUAD(hsl)); }
RGBQUAD CDibImage::RGBtoYUV(RGBQUAD rgb) { return colorspace::RGBtoYUV(rgb); }
RGBQUAD CDibImage::YUVtoRGB(RGBQUAD yuv) { return colorspace::YUVtoRGB(yuv); }
RGBQUAD CDibImage::RGBtoYIQ(RGBQUAD rgb) { return colorspace::RGBtoYIQ(rgb); }
RGBQUAD CDibImage::YIQtoRGB(RGBQUAD yiq) { return colorspace::YIQtoRGB(yiq); }
RGBQUAD CDibImage::RGBtoXYZ(RGBQUAD rgb) { return colorspace::RGBtoXYZ(rgb); }
RGBQUAD CDibImage::XYZtoRGB(RGBQUAD xyz) { return colorspace::XYZtoRGB(xyz); }
