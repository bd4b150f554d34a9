// Gives the resource object library a translation unit of its own.
namespace vg {
int resourceAnchor = 0;
}
