<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>app::PhotoFolder</name>
    <message>
        <source>无法读取文件夹：%1</source>
        <translation>Folder cannot be read: %1</translation>
    </message>
    <message>
        <source>找不到文件夹：%1</source>
        <translation>Folder not found: %1</translation>
    </message>
    <message>
        <source>不是文件夹：%1</source>
        <translation>Not a folder: %1</translation>
    </message>
</context>
<context>
    <name>app::PictureError</name>
    <message>
        <source>文件提前结束（不完整）</source>
        <translation>file ends too early (truncated)</translation>
    </message>
    <message>
        <source>文件在图像数据之前就结束了</source>
        <translation>file ends before its picture data</translation>
    </message>
    <message>
        <source>空文件</source>
        <translation>empty file</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>解码停滞</source>
        <translation>decoding stalled</translation>
    </message>
    <message>
        <source>没有解码器</source>
        <translation>no decoder</translation>
    </message>
    <message>
        <source>无法解码</source>
        <translation>cannot be decoded</translation>
    </message>
    <message>
        <source>是文件夹</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>是管道，不是图片文件</source>
        <translation>is a pipe, not a picture file</translation>
    </message>
    <message>
        <source>是套接字，不是图片文件</source>
        <translation>is a socket, not a picture file</translation>
    </message>
    <message>
        <source>是设备，不是图片文件</source>
        <translation>is a device, not a picture file</translation>
    </message>
    <message>
        <source>PNG 行布局异常</source>
        <translation>unexpected PNG row layout</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation>cannot open: %1</translation>
    </message>
    <message>
        <source>未知的图片类型“%1”</source>
        <translation>unknown picture type &quot;%1&quot;</translation>
    </message>
    <message>
        <source>不是可读的 %1 文件</source>
        <translation>not a readable %1 file</translation>
    </message>
    <message>
        <source>不是 PNG 文件（开头为 %1）</source>
        <translation>not a PNG file (starts with %1)</translation>
    </message>
    <message>
        <source>不是 JPEG 文件（开头为 %1）</source>
        <translation>not a JPEG file (starts with %1)</translation>
    </message>
    <message>
        <source>图片 %1 没有像素</source>
        <translation>picture %1 has no pixels</translation>
    </message>
    <message>
        <source>图片 %1 超过最大边长 %2 像素</source>
        <translation>picture %1 exceeds the largest side of %2 pixels</translation>
    </message>
    <message>
        <source>图片 %1 超过 %2 百万像素的上限</source>
        <translation>picture %1 exceeds the limit of %2 megapixels</translation>
    </message>
    <message>
        <source>文件大小 %1 字节，超过任何可接受尺寸的图片</source>
        <translation>file of %1 bytes is larger than any picture of the accepted size</translation>
    </message>
    <message>
        <source>不支持的 JPEG 颜色空间（%1 个分量）</source>
        <translation>unsupported JPEG colour space with %1 components</translation>
    </message>
    <message>
        <source>%1 次扫描，对这个大小的图片来说太多</source>
        <translation>%1 scans are too many for a picture of this size</translation>
    </message>
</context>
<context>
    <name>app::ProgramFiles</name>
    <message>
        <source>无法把示例照片 %1 复制到 %2</source>
        <translation>Cannot copy the demonstration photo %1 to %2</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1</source>
        <translation>Cannot create the folder %1</translation>
    </message>
    <message>
        <source>无法在 %1 中创建文件夹：%2</source>
        <translation>Cannot create a folder in %1: %2</translation>
    </message>
    <message>
        <source>无法创建相册 %1</source>
        <translation>Cannot create the album %1</translation>
    </message>
</context>
<context>
    <name>app::TAlbumCopyJob</name>
    <message>
        <source>正在复制照片...</source>
        <translation>Copying the photos...</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>复制照片</source>
        <translation>Copy photos</translation>
    </message>
    <message>
        <source>正在取消...</source>
        <translation>Cancelling...</translation>
    </message>
    <message>
        <source>正在复制照片... 已复制 %1 张</source>
        <translation>Copying the photos... copied so far: %1</translation>
    </message>
</context>
<context>
    <name>app::TExportVideoDialog</name>
    <message>
        <source>导出视频</source>
        <translation>Export video</translation>
    </message>
    <message>
        <source>照片文件夹</source>
        <translation>Photo folder</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>输出文件</source>
        <translation>Output file</translation>
    </message>
    <message>
        <source>画面大小</source>
        <translation>Frame size</translation>
    </message>
    <message>
        <source>每秒帧数</source>
        <translation>Frames per second</translation>
    </message>
    <message>
        <source>每张停留(秒)</source>
        <translation>Seconds per photo</translation>
    </message>
    <message>
        <source>切换时间(ms)</source>
        <translation>Transition (ms)</translation>
    </message>
    <message>
        <source>按特效顺序</source>
        <translation>In catalogue order</translation>
    </message>
    <message>
        <source>随机特效</source>
        <translation>Random effect</translation>
    </message>
    <message>
        <source>当前特效 #%1</source>
        <translation>Current effect #%1</translation>
    </message>
    <message>
        <source>特效</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>视频 (*.mp4 *.mkv *.webm)</source>
        <translation>Videos (*.mp4 *.mkv *.webm)</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>按文件名</source>
        <translation>By name</translation>
    </message>
    <message>
        <source>按拍摄日期</source>
        <translation>By date taken</translation>
    </message>
    <message>
        <source>随机不重复</source>
        <translation>Shuffle (each once)</translation>
    </message>
    <message>
        <source>照片顺序</source>
        <translation>Photo order</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>拉伸</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>按比例</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>裁剪填满</source>
        <translation>Crop to fill</translation>
    </message>
    <message>
        <source>完整照片，模糊背景</source>
        <translation>Whole photo, blurred background</translation>
    </message>
    <message>
        <source>照片摆放</source>
        <translation>Placement</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>Date taken</translation>
    </message>
    <message>
        <source>照片描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>在文件夹中的位置</source>
        <translation>Place in the folder</translation>
    </message>
    <message>
        <source>底部</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>顶部</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>照片说明</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>配乐</source>
        <translation>Sound track</translation>
    </message>
    <message>
        <source>声音 (*)</source>
        <translation>Sound (*)</translation>
    </message>
</context>
<context>
    <name>app::TExportVideoJob</name>
    <message>
        <source>正在导出视频...</source>
        <translation>Exporting the video...</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>Export video</translation>
    </message>
    <message>
        <source>正在取消...</source>
        <translation>Cancelling...</translation>
    </message>
    <message>
        <source>视频已导出：%1
%2 张照片，%3 秒</source>
        <translation>Video exported: %1
Photos: %2, length: %3 s</translation>
    </message>
    <message>
        <source>导出视频失败：%1</source>
        <translation>The video could not be exported: %1</translation>
    </message>
    <message>
        <source>正在导出视频... %1 / %2 帧，还需 %3 秒</source>
        <translation>Exporting the video... frame %1 of %2, %3 s left</translation>
    </message>
</context>
<context>
    <name>app::TJpgFolderCopy</name>
    <message>
        <source>无法打开文件夹：%1</source>
        <translation>Cannot open folder: %1</translation>
    </message>
</context>
<context>
    <name>app::TMusicControls</name>
    <message>
        <source>背景音乐</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>文件...</source>
        <translation>File...</translation>
    </message>
    <message>
        <source>文件夹...</source>
        <translation>Folder...</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>随机播放</source>
        <translation>Shuffle</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>(无音乐)</source>
        <translation>(no music)</translation>
    </message>
    <message>
        <source>选择音乐文件</source>
        <translation>Choose a music file</translation>
    </message>
    <message>
        <source>音乐文件 (%1)</source>
        <translation>Music files (%1)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>选择音乐文件夹</source>
        <translation>Choose a music folder</translation>
    </message>
</context>
<context>
    <name>app::TMusicPlayer</name>
    <message>
        <source>其中没有声音</source>
        <translation>it holds no sound</translation>
    </message>
    <message>
        <source>音乐无法播放: %1 (%2)</source>
        <translation>Music cannot be played: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>app::TPanZoomControls</name>
    <message>
        <source>慢速平移和缩放</source>
        <translation>Slow pan and zoom</translation>
    </message>
    <message>
        <source>照片显示时缓慢平移和缩放</source>
        <translation>Pan and zoom over each photo</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
</context>
<context>
    <name>app::TPhotosform</name>
    <message>
        <source>温馨提示</source>
        <translation>A friendly reminder</translation>
    </message>
    <message>
        <source>是否退出相册</source>
        <translation>Leave the album?</translation>
    </message>
    <message>
        <source>选择照片所在的文件夹:</source>
        <translation>Choose the folder where the photos are:</translation>
    </message>
    <message>
        <source>选择宝宝所在的照片目录:</source>
        <translation>Choose the folder of the baby&apos;s photos:</translation>
    </message>
    <message>
        <source>复制失败</source>
        <translation>Copy failed</translation>
    </message>
    <message>
        <source>删除完毕</source>
        <translation>Deletion finished</translation>
    </message>
    <message>
        <source>已经没有演示照片了，请复制宝宝照片到相册把观看相册吧</source>
        <translation>There are no demonstration photos any more. Copy the baby&apos;s photos into the album to watch it.</translation>
    </message>
    <message>
        <source>发成错误</source>
        <translation>An error occurred</translation>
    </message>
    <message>
        <source>确    定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>右键设置播放器，双击照片全屏播放，ESC返回,</source>
        <translation>Right-click to set up the player, double-click a photo for full screen, Esc to return</translation>
    </message>
    <message>
        <source>播放设置</source>
        <translation>Playback settings</translation>
    </message>
    <message>
        <source>全屏/返回</source>
        <translation>Full screen / back</translation>
    </message>
    <message>
        <source>照片特效设置</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>展示类型</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>展示方式设置</source>
        <translation>Order of the effects</translation>
    </message>
    <message>
        <source>按特效顺序</source>
        <translation>In catalogue order</translation>
    </message>
    <message>
        <source>随机特效</source>
        <translation>Random effect</translation>
    </message>
    <message>
        <source>不需要特效</source>
        <translation>Keep the effect</translation>
    </message>
    <message>
        <source>自动播放</source>
        <translation>Automatic play</translation>
    </message>
    <message>
        <source>特效生成时间 (%):</source>
        <translation>Step per frame (%):</translation>
    </message>
    <message>
        <source>切换时间(ms):</source>
        <translation>Delay (ms):</translation>
    </message>
    <message>
        <source>保持定时</source>
        <translation>Exact timing</translation>
    </message>
    <message>
        <source>运用多线程处理图片</source>
        <translation>Draw on a timer thread</translation>
    </message>
    <message>
        <source>停止播放</source>
        <translation>Stop playing (by hand)</translation>
    </message>
    <message>
        <source>布局设置</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>图片展示方式</source>
        <translation>Photo placement</translation>
    </message>
    <message>
        <source>中心</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>铺满</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>保持比例</source>
        <translation>Keep proportions</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>背景展示方式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>设置播放背景的图片</source>
        <translation>Background picture...</translation>
    </message>
    <message>
        <source>镶边</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>线条粗细</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>线条颜色选择</source>
        <translation>Choose the frame colour</translation>
    </message>
    <message>
        <source>设置照片的目录</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>方式一：拷贝文件夹下宝宝照片进入相册播放</source>
        <translation>Way one: copy photos into the album</translation>
    </message>
    <message>
        <source>方式二：直接选择您电脑上的照片进行播放</source>
        <translation>Way two: play a folder at once</translation>
    </message>
    <message>
        <source>设置几秒播放下一张图片</source>
        <translation>Seconds before the next photo</translation>
    </message>
    <message>
        <source>[ 3.0 秒 ]</source>
        <translation>[ 3.0 s ]</translation>
    </message>
    <message>
        <source>删除演示的照片</source>
        <translation>Delete demos</translation>
    </message>
    <message>
        <source>
找不到包含JPG格式的文件.</source>
        <translation>
No JPG pictures were found there.</translation>
    </message>
    <message>
        <source>%1
不是可以播放的照片.</source>
        <translation>%1
is not a photo that can be played.</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>没有写入相册的权限</source>
        <translation>no permission to write into the album</translation>
    </message>
    <message>
        <source>源文件无法读取</source>
        <translation>a source file cannot be read</translation>
    </message>
    <message>
        <source>新复制 %1 张照片，%2 张已在相册中</source>
        <translation>Photos newly copied: %1, already in the album: %2</translation>
    </message>
    <message>
        <source>复制成功请重新打开相册即可播放
</source>
        <translation>Copied. Open the album again to play the new photos.
</translation>
    </message>
    <message>
        <source>复制失败
</source>
        <translation>Copy failed
</translation>
    </message>
    <message>
        <source>，复制已取消</source>
        <translation>; the copy was cancelled</translation>
    </message>
    <message>
        <source>，%1 张未能复制（%2）</source>
        <translation>; not copied: %1 (%2)</translation>
    </message>
    <message>
        <source>删除完毕
保留了 %1 张已被修改或替换的同名照片</source>
        <translation>Deletion finished
Kept photos of the same names that were changed or replaced: %1</translation>
    </message>
    <message>
        <source>导出视频...</source>
        <translation>Export video...</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>Export video</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>另有 %1 个错误</source>
        <translation>and %1 more errors</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗？</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件未显示</source>
        <translation>
            <numerusform>%n file not shown</numerusform>
            <numerusform>%n files not shown</numerusform>
        </translation>
    </message>
    <message>
        <source>找不到可以播放的音乐: %1</source>
        <translation>No music to play in: %1</translation>
    </message>
    <message>
        <source>放映选项</source>
        <translation>Show choices</translation>
    </message>
</context>
<context>
    <name>app::TScreenAwake</name>
    <message>
        <source>正在播放幻灯片</source>
        <translation>Playing a slideshow</translation>
    </message>
</context>
<context>
    <name>app::TShowChoicesPage</name>
    <message>
        <source>照片顺序</source>
        <translation>Photo order</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>按文件名</source>
        <translation>By name</translation>
    </message>
    <message>
        <source>按拍摄日期</source>
        <translation>By date taken</translation>
    </message>
    <message>
        <source>随机不重复</source>
        <translation>Shuffle (each once)</translation>
    </message>
    <message>
        <source>照片说明</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>Date taken</translation>
    </message>
    <message>
        <source>照片描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>在文件夹中的位置</source>
        <translation>Place in the folder</translation>
    </message>
    <message>
        <source>底部</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>顶部</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>填满画面</source>
        <translation>Fill the screen</translation>
    </message>
    <message>
        <source>按布局设置的展示方式</source>
        <translation>As the layout page sets</translation>
    </message>
    <message>
        <source>裁剪填满</source>
        <translation>Crop to fill</translation>
    </message>
    <message>
        <source>完整照片，模糊背景</source>
        <translation>Whole photo, blurred background</translation>
    </message>
</context>
</TS>
